#include "tools/content_checker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/data_manager.h"
#include "localization/get_i18n.h"
#include "platform/engine.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/mesh_modifier.h"
#include "platform/rect_transform.h"
#include "platform/text.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/utf16.h"
#include "scenes/palette.h"
#include "scenes/scenes.h"
#include "scenes/start_space_scene.h"
#include "tools/answer_checker.h"
#include "tools/content_guide.h"
#include "tools/fairness_checker.h"
#include "tools/label_contrast_checker.h"
#include "tools/phone_fit_checker.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace Tools {
namespace {

constexpr size_t kMaxTopics = 99;  // the remaining-topic counter has two digits
constexpr size_t kMinColorLength = 5;
constexpr int kLevelsPerWorld = 3;  // world w shows levels 3w+1 to 3w+3 (the first also the tutorial)
const char* const kGameTables[] = {"ChineseSimplified", "English"};

// Same order as the resource loader: the first existing file of these names the asset.
const char* const kExtensions[] = {".json", ".txt", ".mat", ".png"};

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

// Table keys and texts are bytes as the file holds them: one that is not UTF-8 is quoted with U+FFFD in
// place of its bad bytes (quoting it strictly would throw).
std::string Quote(const std::string& s) { return json(s).dump(-1, ' ', false, json::error_handler_t::replace); }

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

class Checker {
public:
    Checker(fs::path root, const std::vector<LabelKey>& labelKeys, const CheckOptions& options)
        : root(std::move(root)), labelKeys(labelKeys), options(options) {}

    ContentReport Run() {
        const auto levels = LoadList("Datas/LevelData", "levelDataList", kLevelFields);
        const auto worlds = LoadList("Datas/WorldData", "worldDataList", kWorldFields);
        if (levels) CheckLevels(*levels);
        if (worlds) CheckWorlds(*worlds, levels ? levels->size() : 0);
        for (const auto& [resource, file] : files)
            for (const Topic& t : file.topics) ++(t.IsContinuation() ? report.stats.continuations : report.stats.topics);
        if (options.answers) {
            const ContentGuide guide = ContentGuide::Read(
                options.guide.empty() ? ContentGuide::Beside(root.string()) : options.guide, report.problems);
            if (guide.available) {
                report.stats.facts = guide.facts.facts().size();
                report.stats.forms = guide.forms.size();
                AnswerChecker answers(guide, report.problems, report.stats);
                for (const auto& [resource, file] : files) answers.Check(file);
            }
        }
        if (options.fairness) {
            FairnessChecker fairness(report.problems);
            if (levels) fairness.CheckLevels(FileOf("Datas/LevelData"), checkedLevels, files);
            if (worlds) fairness.CheckWorlds(FileOf("Datas/WorldData"), checkedWorlds, levels ? levels->size() : 0);
        }
        CheckTables();
        return std::move(report);
    }

private:
    fs::path root;
    const std::vector<LabelKey>& labelKeys;
    const CheckOptions& options;
    ContentReport report;
    std::vector<ContentProblem>& problems = report.problems;
    std::map<std::string, CheckedTopicFile> files;  // by resource path, each read once
    std::vector<CheckedLevel> checkedLevels;
    std::vector<CheckedWorld> checkedWorlds;
    std::set<std::string> checkedTopicFiles;
    std::set<std::string> reportedAmbiguous;

    void Add(std::string file, std::string entry, std::string reason) {
        problems.push_back({std::move(file), std::move(entry), std::move(reason)});
    }

    // The file behind a resource path ("Datas/level1" -> "Datas/level1.json"), or the path itself when
    // there is none. Reports a path that names more than one file: the game would pick one silently.
    std::string FileOf(const std::string& resource) {
        std::vector<std::string> found;
        std::error_code ec;
        for (const char* ext : kExtensions)
            if (fs::is_regular_file(root / (resource + ext), ec)) found.push_back(resource + ext);
        if (found.size() > 1 && reportedAmbiguous.insert(resource).second) {
            std::string names;
            for (const auto& f : found) names += (names.empty() ? "" : ", ") + f;
            Add(resource, "", "names more than one file (" + names + "); the game reads only " + found.front());
        }
        return found.empty() ? resource : found.front();
    }

    // The text asset at `resource` as the game loads it, with a problem when there is none.
    std::optional<std::string> LoadText(const std::string& resource, const std::string& file,
                                        const std::string& namedBy) {
        if (auto text = Platform::Resources::LoadText(resource)) return text;
        const std::string by = namedBy.empty() ? "" : " (named by " + namedBy + ")";
        switch (Platform::Resources::KindOf(resource)) {
            case Platform::AssetKind::Material: Add(file, "", "is a material, not a text asset" + by); break;
            case Platform::AssetKind::Picture: Add(file, "", "is a picture, not a text asset" + by); break;
            default: Add(file, "", "is missing: no .json or .txt file at this resource path" + by); break;
        }
        return std::nullopt;
    }

    // The object at the top of a content file, or nullopt with the problem reported.
    std::optional<json> LoadObject(const std::string& resource, const std::string& file,
                                   const std::string& namedBy = "") {
        const auto text = LoadText(resource, file, namedBy);
        if (!text) return std::nullopt;
        if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
            Add(file, "", "is empty: the game reads no list from it");
            return std::nullopt;
        }
        json doc;
        try {
            doc = json::parse(*text);
        } catch (const std::exception& e) {
            Add(file, "", std::string("is not valid JSON: ") + e.what());
            return std::nullopt;
        }
        if (!doc.is_object()) {
            Add(file, "", "is not a JSON object");
            return std::nullopt;
        }
        return doc;
    }

    // The element objects of the file's one list member, each checked against `fields`; nullopt when
    // the file yields no list at all. An element that is not an object is reported and stands in as an
    // empty one, so positions (which number levels and worlds) stay as in the file, as in the game.
    template <size_t N>
    std::optional<std::vector<json>> LoadList(const std::string& resource, const char* member,
                                              const FieldRule (&fields)[N], const std::string& namedBy = "") {
        const std::string file = FileOf(resource);
        const auto doc = LoadObject(resource, file, namedBy);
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
            checkedLevels.push_back(checked);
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
        files[resource] = {file, std::move(topics)};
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
            checkedWorlds.push_back({w, entry, Get<int64_t>(worlds[w], "conditionSilver", FieldType::Int, 0),
                                     Get<int64_t>(worlds[w], "conditionGold", FieldType::Int, 0)});
            // World w shows levels 3w+1 to 3w+3; the first world also the tutorial, level 0.
            const size_t lastLevel = static_cast<size_t>(kLevelsPerWorld) * (w + 1);
            const size_t firstLevel = w == 0 ? 0 : lastLevel - kLevelsPerWorld + 1;
            if (levelCount > 0 && lastLevel >= levelCount)
                Add(worldFile, entry,
                    "shows levels " + std::to_string(firstLevel) + " to " + std::to_string(lastLevel) +
                        ", but the level list ends at level " + std::to_string(levelCount - 1));
            CheckMaterial("Material/home/" + std::to_string(w), worldFile + " " + entry);
        }
    }

    void CheckMaterial(const std::string& resource, const std::string& namedBy) {
        const std::string file = FileOf(resource);
        if (Platform::Resources::KindOf(resource) != Platform::AssetKind::Material) {
            Add(file, "", "is missing: no .mat file for the room of " + namedBy);
            return;
        }
        const json doc = json::parse(ReadFile(root / file), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            Add(file, "", "is not a JSON object");
            return;
        }
        for (const char* member : {"color", "emission"}) {
            const auto it = doc.find(member);
            if (member == std::string("color") && it == doc.end()) {
                Add(file, "", "has no \"color\"");
                continue;
            }
            if (it == doc.end()) continue;
            bool ok = it->is_array() && (it->size() == 3 || it->size() == 4);
            if (ok)
                for (const auto& c : *it) ok = ok && c.is_number();
            if (!ok) Add(file, member, "is not a colour of 3 or 4 numbers");
        }
        if (const auto it = doc.find("texture"); it != doc.end()) {
            if (!it->is_string())
                Add(file, "texture", "is not a string");
            else if (Platform::Resources::KindOf(it->get<std::string>()) != Platform::AssetKind::Picture)
                Add(file, "texture", "names " + Quote(it->get<std::string>()) + ", which is not a picture");
        }
    }

    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // String tables: "key=text" lines separated by single line feeds, no key twice, the same keys in
    // both, every key a label asks for. The game splits at every line feed and every "=", so anything
    // else silently drops or changes texts; a key it cannot find leaves the label in its fallback text.
    void CheckTables() {
        std::error_code ec;
        const fs::path folder = root / "Localization";
        std::vector<std::string> names;
        if (fs::is_directory(folder, ec))
            for (const auto& item : fs::directory_iterator(folder, ec))
                if (item.path().extension() == ".txt") names.push_back(item.path().stem().string());
        std::sort(names.begin(), names.end());

        std::map<std::string, std::set<std::string>> keysOf;
        for (const auto& name : names) keysOf[name] = CheckTable(name);
        for (const char* table : kGameTables) {
            if (!keysOf.count(table)) {
                Add(std::string("Localization/") + table, "", "is missing: the game loads this table");
                continue;
            }
            const std::string file = FileOf(std::string("Localization/") + table);
            const std::set<std::string>& keys = keysOf[table];
            // One problem per missing key, saying who else has it and which label falls back for it.
            std::vector<std::string> missing;
            std::map<std::string, std::string> otherOf;
            for (const char* other : kGameTables) {
                if (other == table || !keysOf.count(other)) continue;
                for (const auto& key : keysOf[other])
                    if (!keys.count(key) && !otherOf.count(key)) {
                        missing.push_back(key);
                        otherOf[key] = other;
                    }
            }
            std::map<std::string, std::vector<const LabelKey*>> labelsOf;
            for (const LabelKey& label : labelKeys) {
                if (keys.count(label.key)) continue;
                auto& labels = labelsOf[label.key];
                if (labels.empty() && !otherOf.count(label.key)) missing.push_back(label.key);
                labels.push_back(&label);
            }
            // Every world's title, whether or not a built scene asked for it.
            std::map<std::string, size_t> worldOf;
            if (options.fairness)
                for (const CheckedWorld& w : checkedWorlds) {
                    const std::string key = "menu.world.name" + std::to_string(w.number);
                    if (keys.count(key)) continue;
                    if (!otherOf.count(key) && !labelsOf.count(key)) missing.push_back(key);
                    worldOf[key] = w.number;
                }
            for (const std::string& key : missing) {
                std::string reason = "has no key " + Quote(key);
                if (otherOf.count(key)) reason += " (Localization/" + otherOf[key] + ".txt has it)";
                if (const auto it = labelsOf.find(key); it != labelsOf.end()) {
                    const auto& labels = it->second;
                    const size_t more = labels.size() - 1;
                    reason += ", so the label " + labels.front()->path + " of scene " + labels.front()->scene;
                    if (more > 0) reason += " (and " + std::to_string(more) + (more == 1 ? " more label)" : " more labels)");
                    reason += " shows its fallback text";
                } else if (const auto world = worldOf.find(key); world != worldOf.end()) {
                    reason += ", the title of world " + std::to_string(world->second);
                }
                Add(file, "", reason);
            }
        }
    }

    std::set<std::string> CheckTable(const std::string& name) {
        const std::string resource = "Localization/" + name;
        const std::string file = FileOf(resource);
        std::set<std::string> keys;
        const auto text = Platform::Resources::LoadText(resource);
        if (!text) {
            Add(file, "", "cannot be read as a text asset");
            return keys;
        }
        if (text->empty()) {
            Add(file, "", "is empty");
            return keys;
        }
        std::map<std::string, size_t> firstLine;
        size_t start = 0;
        for (size_t number = 1;; ++number) {
            const size_t end = text->find('\n', start);
            const std::string line = text->substr(start, end == std::string::npos ? std::string::npos : end - start);
            const std::string entry = "line " + std::to_string(number);
            const bool last = end == std::string::npos;
            if (line.empty()) {
                Add(file, entry, last ? "is empty: the file ends with a line feed" : "is empty");
            } else if (line.find('=') == std::string::npos) {
                Add(file, entry, "has no \"=\" between key and text");
            } else {
                const std::string key = line.substr(0, line.find('='));
                if (!line.empty() && line.back() == '\r')
                    Add(file, entry, "ends with a carriage return, which would become part of the text");
                if (const auto seen = firstLine.find(key); seen != firstLine.end())
                    Add(file, entry,
                        "repeats key " + Quote(key) + " of line " + std::to_string(seen->second));
                else
                    firstLine[key] = number;
                keys.insert(key);
            }
            if (last) break;
            start = end + 1;
        }
        return keys;
    }
};

// Points the resource loader at the checked folder for the checker's lifetime.
class RootSwitch {
public:
    explicit RootSwitch(const std::string& root) : previous(Platform::Resources::Root()) {
        Platform::Resources::SetRoot(root);
    }
    ~RootSwitch() { Platform::Resources::SetRoot(previous); }
    RootSwitch(const RootSwitch&) = delete;
    RootSwitch& operator=(const RootSwitch&) = delete;

private:
    std::string previous;
};

// Collects the label keys of every object below `t`, in hierarchy order, each component once.
// A label kept across loads is met again in the next scene under the same path: it counts once. (Not
// by address: the next scene's labels may be built where the last scene's were.)
void CollectKeys(const Platform::Transform* t, const std::string& scene,
                 std::set<std::pair<std::string, std::string>>& seen, std::vector<LabelKey>& out) {
    for (const GetI18N* label : t->gameObject()->GetComponents<GetI18N>())
        if (seen.insert({t->Path(), label->key}).second) out.push_back({scene, t->Path(), label->key});
    for (const Platform::Transform* child : t->Children()) CollectKeys(child, scene, seen, out);
}


// What the built scenes show, read while they stand: the pictures they name and the labels whose text,
// in either language, does not fit its rectangle.
struct SceneInspection {
    std::map<std::string, std::map<std::string, std::string>> tables;  // table name -> key -> text
    // (topic file, entry, language, text) of every topic the levels play.
    struct TopicText {
        std::string file, entry, language, text;
    };
    std::vector<TopicText> topics;
    std::map<std::string, std::string> pictures;  // sprite -> "scene object path" of its first user
    std::vector<ContentProblem> problems;
};

// A table's lines as the game reads them: "key=text", the first "=" splitting; "\n" a line break.
std::map<std::string, std::string> ReadTableTexts(const std::string& resource) {
    std::map<std::string, std::string> out;
    const auto text = Platform::Resources::LoadText(resource);
    if (!text) return out;
    size_t start = 0;
    while (start <= text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        const std::string line = text->substr(start, end - start);
        if (const size_t eq = line.find('='); eq != std::string::npos && !out.count(line.substr(0, eq))) {
            std::string value = line.substr(eq + 1);
            for (size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at + 1))
                value.replace(at, 2, "\n");
            out[line.substr(0, eq)] = value;
        }
        start = end + 1;
    }
    return out;
}

// The texts of every topic of the levels' topic files, as the topic line shows them in each language.
std::vector<SceneInspection::TopicText> ReadTopicTexts() {
    std::vector<SceneInspection::TopicText> out;
    std::set<std::string> seen;
    const json levels = json::parse(Platform::Resources::LoadText("Datas/LevelData").value_or(""), nullptr, false);
    if (!levels.is_object() || !levels.contains("levelDataList") || !levels["levelDataList"].is_array()) return out;
    for (const json& level : levels["levelDataList"]) {
        if (!level.is_object() || !level.contains("topicData") || !level["topicData"].is_string()) continue;
        const std::string resource = "Datas/" + level["topicData"].get<std::string>();
        if (!seen.insert(resource).second) continue;
        const json doc = json::parse(Platform::Resources::LoadText(resource).value_or(""), nullptr, false);
        if (!doc.is_object() || !doc.contains("topicDataList") || !doc["topicDataList"].is_array()) continue;
        const std::string file =
            resource + (Platform::Resources::KindOf(resource) == Platform::AssetKind::Text &&
                                fs::is_regular_file(fs::path(Platform::Resources::Root()) / (resource + ".txt"))
                            ? ".txt"
                            : ".json");
        const json& list = doc["topicDataList"];
        for (size_t i = 0; i < list.size(); ++i) {
            const json& topic = list[i];
            if (!topic.is_object()) continue;
            std::string entry = Element("topicDataList", i);
            if (topic.contains("id") && topic["id"].is_number_integer()) entry += " (id " + topic["id"].dump() + ")";
            for (const auto& [member, language] : {std::pair{"topic", "Chinese"}, std::pair{"englishTopic", "English"}}) {
                if (!topic.contains(member) || !topic[member].is_string()) continue;
                std::string text = topic[member].get<std::string>();
                if (text == "[]" || text.empty()) continue;
                for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
                    text.replace(at, 2, "\n");
                out.push_back({file, entry, language, text});
            }
        }
    }
    return out;
}

std::string Units(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

// Lays `text` out in `label` and reports it when it is taller than the label's rectangle, or (for a
// label that keeps to its line feeds, such as a letter-spaced title) wider. The label's text is put back.
std::optional<std::string> MisfitOf(Platform::Text* label, const std::string& text) {
    const std::string before = label->text();
    const Platform::RectTransform* rt = Platform::RectTransform::Of(label->transform());
    if (rt == nullptr) return std::nullopt;
    const Platform::Rect rect = rt->rect();
    label->SetText(text);
    std::optional<std::string> misfit;
    const float height = label->preferredHeight();
    const size_t lines = label->lines().size();
    if (height > rect.height + 0.5f) {
        misfit = "is " + std::to_string(lines) + (lines == 1 ? " line, " : " lines, ") + Units(height) +
                 " units tall, taller than its " + Units(rect.height) + "-unit rectangle";
    } else {
        bool keepsLines = false;
        for (const auto& c : label->gameObject()->Components())
            if (auto* m = dynamic_cast<const Platform::MeshModifier*>(c.get()); m && m->KeepsLineFeedLines()) keepsLines = true;
        if (keepsLines) {
            // The drawn extent after the effects (letter spacing), ink quads only.
            const auto& stream = label->vertices();
            float left = 0.0f, right = 0.0f;
            bool any = false;
            for (size_t q = 0; q + 6 <= stream.size(); q += 6) {
                const float x0 = stream[q].position.x, x1 = stream[q + 1].position.x;
                if (x1 <= x0) continue;
                left = any ? std::min(left, x0) : x0;
                right = any ? std::max(right, x1) : x1;
                any = true;
            }
            if (any && right - left > rect.width + 0.5f)
                misfit = "is " + Units(right - left) + " units wide with its letter spacing, wider than its " +
                         Units(rect.width) + "-unit rectangle";
        }
    }
    label->SetText(before);
    return misfit;
}

void InspectObject(const Platform::Transform* t, const std::string& scene, SceneInspection& inspection,
                   std::set<std::string>& seenLabels) {
    Platform::GameObject* object = t->gameObject();
    for (const Platform::Image* image : object->GetComponents<Platform::Image>())
        if (!image->sprite.empty() && !inspection.pictures.count(image->sprite))
            inspection.pictures[image->sprite] = scene + " " + t->Path();
    if (auto* label = object->GetComponent<Platform::Text>(); label && seenLabels.insert(scene + "/" + t->Path()).second) {
        const GetI18N* localized = object->GetComponent<GetI18N>();
        if (localized == nullptr || !localized->isOpenLocalize) {
            // One text whatever the language (a counter, a name): as the scene set it.
            if (!label->text().empty())
                if (auto misfit = MisfitOf(label, label->text()))
                    inspection.problems.push_back({scene, t->Path(), "the label's text " + *misfit});
        } else {
            for (const char* table : kGameTables) {
                const auto& texts = inspection.tables[table];
                const auto it = texts.find(localized->key);
                const std::string text = it != texts.end() ? it->second : label->text();
                if (text.empty()) continue;
                if (auto misfit = MisfitOf(label, text))
                    inspection.problems.push_back({scene, t->Path(), "the label's text in " + std::string(table) + " " + *misfit});
            }
        }
    }
    for (const Platform::Transform* child : t->Children()) InspectObject(child, scene, inspection, seenLabels);
}

// The topic line of the level scene, with every topic text the levels play.
void InspectTopics(SceneInspection& inspection) {
    Platform::Text* line = nullptr;
    std::vector<const Platform::Transform*> stack;
    for (Platform::GameObject* root : Platform::Engine::Roots()) stack.push_back(root->transform());
    while (!stack.empty() && line == nullptr) {
        const Platform::Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject()->name == "txtTopic") line = t->gameObject()->GetComponent<Platform::Text>();
        for (const Platform::Transform* child : t->Children()) stack.push_back(child);
    }
    if (line == nullptr) return;
    for (const auto& topic : inspection.topics)
        if (auto misfit = MisfitOf(line, topic.text))
            inspection.problems.push_back({topic.file, topic.entry, "the " + topic.language + " topic " + *misfit +
                                                                        " (the topic box)"});
}

// The level scene plays DataManager.level: make it one that can be built, if any can.
bool ChoosePlayableLevel(DataManager* data) {
    if (Scenes::LevelProblem(data->level).empty()) return true;
    for (size_t level = 0; level < data->levelDatas.size(); ++level) {
        if (!Scenes::LevelProblem(static_cast<int32_t>(level)).empty()) continue;
        data->level = static_cast<int32_t>(level);
        data->world = level == 0 ? 0 : static_cast<int32_t>((level - 1) / kLevelsPerWorld);
        return true;
    }
    return false;
}

}  // namespace

namespace {

// Builds the game's scenes one after the other and lists their label keys; with an inspection, also
// what they show (see SceneInspection).
std::vector<LabelKey> ReadScenes(std::vector<ContentProblem>& problems, SceneInspection* inspection) {
    std::vector<LabelKey> keys;
    const std::string unchecked = "not built, so the keys of its labels are not checked: ";
    if (Platform::Engine::liveObjectCount() > 0) {
        problems.push_back({"scenes", "", unchecked + "a game is running in this process"});
        return keys;
    }
    Scenes::RegisterAll();
    DataManager* data = DataManager::Instance();
    const int32_t level = data->level, world = data->world;
    std::set<std::pair<std::string, std::string>> seen;
    // The game's own scenes only: whatever else this process registered (a test's scene whose builder
    // refers to a fixture long gone) is not the game's content.
    for (const std::string scene : Scenes::kSceneNames) {
        if (scene == "StartSpace" && !ChoosePlayableLevel(data)) {
            problems.push_back({scene, "", unchecked + "no level of Datas/LevelData has topics to play"});
            continue;
        }
        Platform::Engine::Boot(scene);
        // A scene that sends the player elsewhere at once has built nothing worth reading.
        if (Platform::SceneManager::HasPendingLoad()) {
            problems.push_back({scene, "", unchecked + "it left for another scene as soon as it was built"});
            continue;
        }
        for (Platform::GameObject* root : Platform::Engine::Roots()) CollectKeys(root->transform(), scene, seen, keys);
        if (inspection == nullptr) continue;
        std::set<std::string> seenLabels;
        for (Platform::GameObject* root : Platform::Engine::Roots())
            InspectObject(root->transform(), scene, *inspection, seenLabels);
        for (Platform::GameObject* root : Platform::Engine::Roots()) PhoneFitChecker::Inspect(root->transform(), scene, inspection->problems);
        for (Platform::GameObject* root : Platform::Engine::Roots()) LabelContrastChecker::Inspect(root->transform(), scene, Scenes::Palette::kLevelBackground, inspection->problems);
        if (scene == "StartSpace") InspectTopics(*inspection);
    }
    data->level = level;
    data->world = world;
    Platform::Engine::Shutdown();
    return keys;
}

}  // namespace

std::vector<LabelKey> ContentChecker::SceneLabelKeys(std::vector<ContentProblem>& problems) {
    return ReadScenes(problems, nullptr);
}

ContentReport ContentChecker::Report(const std::string& assetsRoot, const CheckOptions& options) {
    std::error_code ec;
    if (!fs::is_directory(assetsRoot, ec)) return {{{assetsRoot, "", "is not a folder"}}, {}};
    RootSwitch use(assetsRoot);
    if (options.labelKeys) return Checker(assetsRoot, *options.labelKeys, options).Run();

    std::vector<ContentProblem> sceneProblems;
    SceneInspection inspection;
    for (const char* table : kGameTables) inspection.tables[table] = ReadTableTexts(std::string("Localization/") + table);
    inspection.topics = ReadTopicTexts();
    const std::vector<LabelKey> labelKeys = ReadScenes(sceneProblems, &inspection);
    ContentReport report = Checker(assetsRoot, labelKeys, options).Run();
    auto& problems = report.problems;
    problems.insert(problems.end(), sceneProblems.begin(), sceneProblems.end());
    problems.insert(problems.end(), inspection.problems.begin(), inspection.problems.end());
    // Every picture a scene names must be there and decode.
    for (const auto& [sprite, user] : inspection.pictures) {
        if (Platform::Resources::KindOf(sprite) != Platform::AssetKind::Picture)
            problems.push_back({sprite + ".png", "", "is missing: " + user + " shows it"});
        else if (!Platform::Resources::LoadTexture(sprite))
            problems.push_back({sprite + ".png", "", "cannot be decoded as a PNG picture: " + user + " shows it"});
    }
    return report;
}

std::vector<ContentProblem> ContentChecker::Check(const std::string& assetsRoot, const CheckOptions& options) {
    return Report(assetsRoot, options).problems;
}

std::vector<ContentProblem> ContentChecker::Check(const std::string& assetsRoot) { return Check(assetsRoot, CheckOptions{}); }

std::vector<ContentProblem> ContentChecker::Check(const std::string& assetsRoot, const std::vector<LabelKey>& labelKeys) {
    CheckOptions options;
    options.labelKeys = labelKeys;
    return Check(assetsRoot, options);
}

std::string ContentChecker::Format(const ContentProblem& p) {
    return p.entry.empty() ? p.file + ": " + p.reason : p.file + ": " + p.entry + ": " + p.reason;
}

int ContentChecker::Run(const std::string& assetsRoot, const std::string& guide, std::ostream& out) {
    // Labels are measured as a player sees them: with the game's font where it is installed.
    const bool font = Platform::Font::UseInstalled();
    const std::string metric = font ? " (text measured with " + Platform::Font::Default()->name() + ")"
                                    : " (text measured with the fixed metric: the game's font is not installed)";
    CheckOptions options;
    options.guide = guide;
    const ContentReport report = Report(assetsRoot, options);
    const auto& problems = report.problems;
    for (const auto& p : problems) out << Format(p) << '\n';
    const ContentStats& s = report.stats;
    const auto count = [](size_t n, const std::string& one, const std::string& many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    const std::string held = count(s.topics, "topic", "topics") + " and " +
                             count(s.continuations, "continuation entry", "continuation entries") + ", " +
                             count(s.rules, "rule", "rules") + ", " + std::to_string(s.derivedAgreeing) +
                             " of them read from a text's plain form too and agreeing; " + count(s.facts, "fact", "facts") +
                             " and " + count(s.forms, "plain form", "plain forms") + " in the guide";
    out << "quizrun lint: " << assetsRoot << ": "
        << (problems.empty() ? std::string("no problems")
                             : std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems"))
        << metric << "\n  " << held << '\n';
    return problems.empty() ? 0 : 1;
}

}  // namespace Tools
