#include "tools/record_checker.h"

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "platform/json.h"

#include "platform/utf16.h"
#include "tools/asset_folder.h"
#include "tools/material_checker.h"

using json = Platform::Json;

namespace Tools {
namespace {

constexpr size_t kMaxTopics = RecordChecker::kMaxTopics;
constexpr size_t kMinColorLength = 5;
constexpr int kLevelsPerWorld = RecordChecker::kLevelsPerWorld;

enum class FieldType { Int, Float, String };

struct FieldRule {
    const char* name;
    FieldType type;
};

constexpr FieldRule kTopicFields[] = {
    {"id", FieldType::Int},          {"englishTopic", FieldType::String}, {"topic", FieldType::String},
    {"result", FieldType::String},   {"color", FieldType::String},        {"noDoors", FieldType::String},
    {"bindNext", FieldType::Int},
};
constexpr FieldRule kLevelFields[] = {
    {"id", FieldType::Int}, {"time", FieldType::Float}, {"topicData", FieldType::String}, {"price", FieldType::Int}};
constexpr FieldRule kWorldFields[] = {
    {"id", FieldType::Int}, {"conditionSilver", FieldType::Int}, {"conditionGold", FieldType::Int},
    {"name", FieldType::String}};

// Whether `value` is what the game's record reader accepts for a field of this type.
bool Accepts(const json& value, FieldType type) {
    switch (type) {
        case FieldType::Int:
            if (value.is_number_unsigned())
                return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
            if (value.is_number_integer()) {
                const auto v = value.get<int64_t>();
                return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
            }
            return false;
        case FieldType::Float: {
            if (!value.is_number()) return false;
            const double v = value.get<double>();
            return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
        }
        case FieldType::String:
            return value.is_string();
    }
    return false;
}

const char* TypeName(FieldType type) {
    switch (type) {
        case FieldType::Int: return "a 32-bit integer";
        case FieldType::Float: return "a number";
        case FieldType::String: return "a string";
    }
    return "";
}

// Content deeper than this, counted from the top of the file, is reported and not read: copying it
// element by element would recurse once per level.
constexpr size_t kMaxDepth = 64;

// How deeply `value` nests arrays and objects (a scalar: 0), counted without recursion; stops looking
// once it passes `limit`.
size_t NestingDepth(const json& value, size_t limit) {
    size_t deepest = 0;
    std::vector<std::pair<const json*, size_t>> stack{{&value, 1}};
    while (!stack.empty()) {
        const auto [v, depth] = stack.back();
        stack.pop_back();
        if (!v->is_structured()) continue;
        deepest = std::max(deepest, depth);
        if (deepest > limit) return deepest;
        for (const json& child : *v) stack.push_back({&child, depth + 1});
    }
    return deepest;
}

std::string Element(const std::string& list, size_t i) { return list + "[" + std::to_string(i) + "]"; }

using Topic = CheckedTopic;

class Reader {
public:
    explicit Reader(AssetFolder& folder) : folder(folder) {}

    CheckedRecords Run() {
        const auto levels = LoadList("Datas/LevelData", "levelDataList", kLevelFields);
        const auto worlds = LoadList("Datas/WorldData", "worldDataList", kWorldFields);
        records.levelsRead = levels.has_value();
        records.worldsRead = worlds.has_value();
        if (levels) CheckLevels(*levels);
        if (worlds) CheckWorlds(*worlds, levels ? levels->size() : 0);
        return std::move(records);
    }

private:
    AssetFolder& folder;
    CheckedRecords records;
    std::set<std::string> checkedTopicFiles;

    void Add(std::string file, std::string entry, std::string reason) {
        folder.Add(std::move(file), std::move(entry), std::move(reason));
    }
    std::string FileOf(const std::string& resource) { return folder.FileOf(resource); }
    static std::string Quote(const std::string& s) { return AssetFolder::Quote(s); }

    // The element objects of the file's one list member, each checked against `fields`; nullopt when
    // the file yields no list at all. An element that is not an object is reported and stands in as an
    // empty one, so positions (which number levels and worlds) stay as in the file, as in the game.
    template <size_t N>
    std::optional<std::vector<json>> LoadList(const std::string& resource, const char* member,
                                              const FieldRule (&fields)[N], const std::string& namedBy = "") {
        const std::string file = FileOf(resource);
        const auto doc = folder.LoadObject(resource, file, namedBy);
        if (!doc) return std::nullopt;
        const auto it = doc->find(member);
        if (it == doc->end()) {
            Add(file, "", std::string("has no \"") + member + "\" member");
            return std::nullopt;
        }
        if (!it->is_array()) {
            Add(file, member, "is not an array");
            return std::nullopt;
        }
        std::vector<json> out;
        for (size_t i = 0; i < it->size(); ++i) {
            const json& element = (*it)[i];
            const std::string entry = Element(member, i);
            if (!element.is_object()) {
                Add(file, entry, "is not an object");
                out.push_back(json::object());
                continue;
            }
            // The file's object and its list hold the element: two levels above it.
            if (NestingDepth(element, kMaxDepth - 2) > kMaxDepth - 2) {
                Add(file, EntryName(entry, element), "is nested too deep: more than " + std::to_string(kMaxDepth) +
                                     " levels of arrays and objects; it is not read");
                out.push_back(json::object());
                continue;
            }
            for (const auto& field : fields) {
                const auto f = element.find(field.name);
                if (f == element.end()) {
                    if (field.type == FieldType::String)
                        Add(file, EntryName(entry, element), std::string("has no \"") + field.name + "\" string");
                    else
                        Add(file, EntryName(entry, element), std::string("has no \"") + field.name + "\"");
                } else if (!Accepts(*f, field.type)) {
                    // A number past the field's range is a number still: say what is wrong with it.
                    const bool number = f->is_number() && (field.type == FieldType::Int ? !f->is_number_float()
                                                                                       : field.type == FieldType::Float);
                    Add(file, EntryName(entry, element),
                        std::string("\"") + field.name + "\" " +
                            (number ? "is out of range (" + f->dump() + ")" : "is not " + std::string(TypeName(field.type))));
                }
            }
            out.push_back(element);
        }
        return out;
    }

    static std::string EntryName(const std::string& entry, const json& element) {
        const auto id = element.find("id");
        if (id != element.end() && id->is_number_integer()) return entry + " (id " + id->dump() + ")";
        return entry;
    }

    template <class T>
    static T Get(const json& element, const char* name, FieldType type, T fallback) {
        const auto f = element.find(name);
        if (f == element.end() || !Accepts(*f, type)) return fallback;
        return f->get<T>();
    }

    void CheckLevels(const std::vector<json>& levels) {
        const std::string levelFile = FileOf("Datas/LevelData");
        if (levels.empty()) Add(levelFile, "levelDataList", "holds no levels");
        for (size_t i = 0; i < levels.size(); ++i) {
            const json& level = levels[i];
            const std::string entry = EntryName(Element("levelDataList", i), level);
            if (level.contains("time") && Accepts(level["time"], FieldType::Float) && level["time"].get<double>() <= 0)
                Add(levelFile, entry, "time " + level["time"].dump() + " leaves no countdown: it must be above 0");
            if (level.contains("price") && Accepts(level["price"], FieldType::Int) && level["price"].get<int64_t>() < 0)
                Add(levelFile, entry, "price " + level["price"].dump() + " is negative: an upgrade would give hearts");
            const std::string name = Get<std::string>(level, "topicData", FieldType::String, "");
            CheckedLevel checked{i, entry, std::nullopt, name.empty() ? "" : "Datas/" + name};
            if (level.contains("time") && Accepts(level["time"], FieldType::Float) && level["time"].get<double>() > 0)
                checked.time = level["time"].get<double>();
            records.levels.push_back(checked);
            if (name.empty()) {
                Add(levelFile, entry, "names no topic file: the level cannot be built");
                continue;
            }
            CheckTopicFile(name, levelFile + " " + entry);
        }
    }

    void CheckTopicFile(const std::string& name, const std::string& namedBy) {
        const std::string resource = "Datas/" + name;
        if (!checkedTopicFiles.insert(resource).second) return;
        const auto elements = LoadList(resource, "topicDataList", kTopicFields, namedBy);
        if (!elements) return;
        const std::string file = FileOf(resource);
        if (elements->empty()) {
            Add(file, "topicDataList", "holds no topics: the level cannot be built");
            return;
        }
        if (elements->size() > kMaxTopics)
            Add(file, "topicDataList",
                "holds " + std::to_string(elements->size()) + " topics; the counter shows at most 99");

        std::vector<Topic> topics;
        for (size_t i = 0; i < elements->size(); ++i) {
            const json& e = (*elements)[i];
            Topic t;
            t.entry = EntryName(Element("topicDataList", i), e);
            t.englishTopic = Get<std::string>(e, "englishTopic", FieldType::String, "");
            t.topic = Get<std::string>(e, "topic", FieldType::String, "");
            if (const auto rule = e.find("rule"); rule != e.end()) {
                if (rule->is_string())
                    t.rule = rule->get<std::string>();
                else
                    t.ruleMistyped = true;
            }
            t.result = Get<std::string>(e, "result", FieldType::String, "");
            t.color = Get<std::string>(e, "color", FieldType::String, "");
            t.noDoors = Get<std::string>(e, "noDoors", FieldType::String, "");
            t.bindNext = Get<int64_t>(e, "bindNext", FieldType::Int, 0);
            for (const auto& field : kTopicFields) {
                const auto f = e.find(field.name);
                if (f == e.end() || !Accepts(*f, field.type)) t.unreadable.insert(field.name);
            }
            topics.push_back(std::move(t));
        }
        for (size_t i = 0; i < topics.size(); ++i) CheckTopic(file, topics, i);
        records.files[resource] = {file, std::move(topics)};
    }

    void CheckTopic(const std::string& file, const std::vector<Topic>& topics, size_t i) {
        const Topic& t = topics[i];
        const bool bound = t.bindNext == 1;
        const bool follows = i > 0 && topics[i - 1].bindNext == 1;

        if (t.topic == "[]" && !follows)
            Add(file, t.entry, "is a continuation entry (topic \"[]\") that does not follow an entry with bindNext 1");
        if (bound && i + 1 == topics.size())
            Add(file, t.entry, "has bindNext 1 but is the last entry: there is nothing to bind it to");
        // The shuffle takes a bound entry together with the one after it and never draws a continuation
        // entry by itself; any other second half can be drawn alone first, and the bound entry then takes
        // whatever follows it by then (only the file's first pair is always taken whole). A chain of bound
        // entries strands what comes after the second one.
        if (bound && follows)
            Add(file, t.entry, "has bindNext 1 but is itself the second half of a bound pair: pairs cannot be chained");
        else if (bound && i > 0 && i + 1 < topics.size() && topics[i + 1].topic != "[]")
            Add(file, t.entry,
                "has bindNext 1 but the next entry is not a continuation entry (topic \"[]\"): the shuffle "
                "can draw that one alone and split the pair");

        // Faults that follow from a missing or mistyped field would only repeat that report.
        const size_t colorLength = Platform::ToUtf16(t.color).size();
        if (colorLength < kMinColorLength && !t.unreadable.count("color"))
            Add(file, t.entry,
                "color " + Quote(t.color) + " has " + std::to_string(colorLength) +
                    " characters; it needs 5 (index 0 unused, then doors 1 to 4)");

        if (!t.unreadable.count("result") && !t.unreadable.count("noDoors")) CheckResult(file, t);
    }

    // Every right answer must be one the player can give: waiting ("0"), or a door that is shown.
    void CheckResult(const std::string& file, const Topic& t) {
        auto hidden = [&](char door) { return t.noDoors != "[]" && t.noDoors.find(door) != std::string::npos; };
        for (char d : t.result) {
            if (d >= '1' && d <= '4' && hidden(d))
                Add(file, t.entry,
                    "result " + Quote(t.result) + " names door " + d + ", which noDoors " + Quote(t.noDoors) + " hides");
        }
        if (t.result.find_first_of("01234") == std::string::npos)
            Add(file, t.entry, "result " + Quote(t.result) + " holds no answer digit (0 to wait, 1 to 4 for a door)");
    }

    void CheckWorlds(const std::vector<json>& worlds, size_t levelCount) {
        const std::string worldFile = FileOf("Datas/WorldData");
        if (worlds.empty()) Add(worldFile, "worldDataList", "holds no worlds");
        for (size_t w = 0; w < worlds.size(); ++w) {
            const std::string entry = EntryName(Element("worldDataList", w), worlds[w]);
            records.worlds.push_back({w, entry, Get<int64_t>(worlds[w], "conditionSilver", FieldType::Int, 0),
                                     Get<int64_t>(worlds[w], "conditionGold", FieldType::Int, 0)});
            // World w shows levels 3w+1 to 3w+3; the first world also the tutorial, level 0.
            const size_t lastLevel = static_cast<size_t>(kLevelsPerWorld) * (w + 1);
            const size_t firstLevel = w == 0 ? 0 : lastLevel - kLevelsPerWorld + 1;
            if (levelCount > 0 && lastLevel >= levelCount)
                Add(worldFile, entry,
                    "shows levels " + std::to_string(firstLevel) + " to " + std::to_string(lastLevel) +
                        ", but the level list ends at level " + std::to_string(levelCount - 1));
            MaterialChecker::CheckRoom(folder, "Material/home/" + std::to_string(w), worldFile + " " + entry);
        }
    }

};

}  // namespace

CheckedRecords RecordChecker::Check(AssetFolder& folder) { return Reader(folder).Run(); }

}  // namespace Tools
