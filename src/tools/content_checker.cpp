#include "tools/content_checker.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <utility>

#include "platform/font.h"
#include "platform/resources.h"
#include "tools/answer_checker.h"
#include "tools/asset_folder.h"
#include "tools/content_guide.h"
#include "tools/fairness_checker.h"
#include "tools/material_checker.h"
#include "tools/record_checker.h"
#include "tools/scene_inspector.h"
#include "tools/settings_checker.h"
#include "tools/sound_checker.h"
#include "tools/string_table_checker.h"

namespace fs = std::filesystem;

namespace Tools {
namespace {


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

// Every check but the scenes', in order: the records, then (with the guide) the answers, the fairness,
// and the string tables.
ContentReport CheckFolder(const fs::path& root, const std::vector<LabelKey>& labelKeys, const CheckOptions& options) {
    ContentReport report;
    AssetFolder folder(root, report.problems);
    const CheckedRecords records = RecordChecker::Check(folder);
    for (const auto& [resource, file] : records.files)
        for (const CheckedTopic& t : file.topics) ++(t.IsContinuation() ? report.stats.continuations : report.stats.topics);
    if (options.answers) {
        std::optional<ContentGuide> read;
        const ContentGuide& guide = options.readGuide ? *options.readGuide
                                                      : read.emplace(ContentGuide::Read(
                                                            options.guide.empty() ? ContentGuide::Beside(root.string()) : options.guide,
                                                            report.problems));
        if (guide.available) {
            report.stats.facts = guide.facts.facts().size();
            report.stats.forms = guide.forms.size();
            AnswerChecker answers(guide, report.problems, report.stats);
            for (const auto& [resource, file] : records.files) {
                std::vector<size_t> levels;
                for (const CheckedLevel& level : records.levels)
                    if (level.topicResource == resource) levels.push_back(level.number);
                answers.Check(file, levels);
            }
        }
    }
    if (options.fairness) {
        FairnessChecker fairness(report.problems);
        const size_t levelCount = records.levels.size();
        if (records.levelsRead) fairness.CheckLevels(folder.FileOf("Datas/LevelData"), records.levels, records.files);
        if (records.worldsRead) fairness.CheckWorlds(folder.FileOf("Datas/WorldData"), records.worlds, levelCount);
    }
    StringTableChecker::Check(folder, labelKeys, options.fairness ? records.worlds : std::vector<CheckedWorld>{});
    if (options.media) SettingsChecker::Check(folder);
    return report;
}

// The scenes, built with the content, then every other check.
ContentReport CheckScenesAndFolder(const std::string& assetsRoot, const CheckOptions& options) {
    std::vector<ContentProblem> sceneProblems;
    SceneInspection inspection;
    for (const std::string& table : StringTableChecker::GameTables()) inspection.tables[table] = StringTableChecker::ShownTexts(table);
    inspection.topics = SceneInspector::TopicTexts();
    const std::vector<LabelKey> labelKeys = SceneInspector::ReadScenes(sceneProblems, &inspection);
    ContentReport report = CheckFolder(assetsRoot, labelKeys, options);
    auto& problems = report.problems;
    problems.insert(problems.end(), sceneProblems.begin(), sceneProblems.end());
    problems.insert(problems.end(), inspection.problems.begin(), inspection.problems.end());
    AssetFolder folder(assetsRoot, problems);
    MaterialChecker::CheckPictures(folder, inspection.pictures);
    if (options.media) SoundChecker::Check(folder, inspection.sounds);
    return report;
}

}  // namespace

std::vector<LabelKey> ContentChecker::SceneLabelKeys(std::vector<ContentProblem>& problems) {
    return SceneInspector::ReadScenes(problems, nullptr);
}

ContentReport ContentChecker::Report(const std::string& assetsRoot, const CheckOptions& options) {
    std::error_code ec;
    if (!fs::is_directory(assetsRoot, ec)) return {{{assetsRoot, "", "is not a folder"}}, {}};
    RootSwitch use(assetsRoot);
    ContentReport report = options.labelKeys ? CheckFolder(assetsRoot, *options.labelKeys, options) : CheckScenesAndFolder(assetsRoot, options);
    if (options.more) options.more(report.problems);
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

int ContentChecker::Run(const std::string& assetsRoot, const std::string& guide, std::ostream& out,
                        const std::function<void(std::vector<ContentProblem>&)>& more) {
    // Labels are measured as a player sees them: with the game's font where it is installed.
    const bool font = Platform::Font::UseInstalled();
    const std::string metric = font ? " (text measured with " + Platform::Font::Default()->name() + ")"
                                    : " (text measured with the fixed metric: the game's font is not installed)";
    CheckOptions options;
    options.guide = guide;
    options.more = more;
    const ContentReport report = Report(assetsRoot, options);
    const auto& problems = report.problems;
    for (const auto& p : problems) out << Format(p) << '\n';
    const ContentStats& s = report.stats;
    const auto count = [](size_t n, const std::string& one, const std::string& many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    const bool allProven = s.topicsProven == s.topics && s.continuationsProven == s.continuations;
    const std::string held =
        count(s.topics, "topic", "topics") + " and " + count(s.continuations, "continuation room", "continuation rooms") + ", " +
        count(s.rules, "rule", "rules") + "; " +
        (allProven ? std::string("every topic and every continuation room proven from both its texts")
                   : std::to_string(s.topicsProven) + " of the topics and " + std::to_string(s.continuationsProven) +
                         " of the continuation rooms proven from both their texts") +
        "; " + count(s.facts, "fact", "facts") + " and " + count(s.forms, "plain form", "plain forms") + " in the guide";
    out << "quizrun lint: " << assetsRoot << ": "
        << (problems.empty() ? std::string("no problems")
                             : std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems"))
        << metric << "\n  " << held << '\n';
    return problems.empty() ? 0 : 1;
}

}  // namespace Tools
