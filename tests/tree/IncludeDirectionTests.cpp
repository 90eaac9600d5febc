#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

// The product's folders build on each other one way (engine <- parameters <- presets <- plugin;
// kit <- dialogs <- editor), so any of them can be read, built and tested without the ones above
// it. A circle between folders would quietly undo that; this test finds one as soon as an
// include makes it. The editor's own folders count as folders of their own.
namespace
{
namespace fs = std::filesystem;

const fs::path sourceRoot { BRISA_SOURCE_DIR };
const std::vector<std::string> productFolders { "engine", "parameters", "presets", "plugin", "kit", "dialogs", "editor", "resources" };

// The processor makes its editor: the one include that runs against the grain, by design.
const std::pair<std::string, std::string> processorCreatesItsEditor { "plugin", "editor/shell" };

// "editor/shell/X.h" belongs to "editor/shell"; "engine/X.h" to "engine".
std::string folderOf (const fs::path& relativePath)
{
    auto part = relativePath.begin();
    std::string folder = part->string();
    if (folder == "editor" && std::next (part) != relativePath.end() && std::next (std::next (part)) != relativePath.end())
        folder += "/" + std::next (part)->string();
    return folder;
}

using Graph = std::map<std::string, std::set<std::string>>;

Graph folderIncludes()
{
    static const std::regex include (R"(^\s*#\s*include\s*"([^"]+)\")");
    Graph graph;
    for (const auto& top : productFolders)
    {
        if (! fs::is_directory (sourceRoot / top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator (sourceRoot / top))
        {
            const auto extension = entry.path().extension();
            if (! entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
                continue;

            const auto from = folderOf (fs::relative (entry.path(), sourceRoot));
            std::ifstream file (entry.path());
            for (std::string line; std::getline (file, line);)
            {
                std::smatch match;
                if (! std::regex_search (line, match, include))
                    continue;
                const fs::path included (match[1].str());
                if (std::distance (included.begin(), included.end()) < 2 || ! fs::exists (sourceRoot / included))
                    continue; // a file beside it, or a generated header
                const auto to = folderOf (included);
                if (to != from && std::pair (from, to) != processorCreatesItsEditor)
                    graph[from].insert (to);
            }
        }
    }
    return graph;
}

// A path that leads from a folder back to itself, or empty when there is none.
std::vector<std::string> findCircle (const Graph& graph)
{
    std::map<std::string, int> state; // 0 unvisited, 1 on the path, 2 done
    std::vector<std::string> path;
    std::vector<std::string> circle;

    std::function<bool (const std::string&)> visit = [&] (const std::string& folder)
    {
        state[folder] = 1;
        path.push_back (folder);
        if (const auto found = graph.find (folder); found != graph.end())
        {
            for (const auto& next : found->second)
            {
                if (state[next] == 1)
                {
                    circle.assign (std::find (path.begin(), path.end(), next), path.end());
                    circle.push_back (next);
                    return true;
                }
                if (state[next] == 0 && visit (next))
                    return true;
            }
        }
        path.pop_back();
        state[folder] = 2;
        return false;
    };

    for (const auto& [folder, unused] : graph)
        if (state[folder] == 0 && visit (folder))
            return circle;
    return {};
}

std::string describe (const std::vector<std::string>& circle)
{
    std::string text;
    for (const auto& folder : circle)
        text += (text.empty() ? "" : " -> ") + folder;
    return text;
}
} // namespace

TEST (IncludeDirection, NoFolderReachesBackToItselfThroughItsIncludes)
{
    const auto graph = folderIncludes();
    ASSERT_TRUE (graph.count ("plugin") == 1 && graph.count ("editor/shell") == 1) << "no sources found under " << sourceRoot;
    EXPECT_EQ (describe (findCircle (graph)), "");
}

TEST (IncludeDirection, TheLowerFoldersNeverIncludeTheOnesBuiltOnThem)
{
    // Each folder with everything it must not include: what is built on it.
    const std::map<std::string, std::set<std::string>> above {
        { "engine", { "parameters", "presets", "plugin", "kit", "dialogs" } },
        { "parameters", { "presets", "plugin", "kit", "dialogs" } },
        { "presets", { "plugin", "kit", "dialogs" } },
        { "kit", { "parameters", "presets", "plugin", "dialogs" } },
        { "dialogs", { "plugin" } },
    };
    const auto graph = folderIncludes();
    for (const auto& [folder, forbidden] : above)
    {
        const auto found = graph.find (folder);
        if (found == graph.end())
            continue;
        for (const auto& to : found->second)
        {
            EXPECT_EQ (forbidden.count (to), 0u) << folder << " includes " << to;
            EXPECT_NE (to.rfind ("editor", 0), 0u) << folder << " includes " << to;
        }
    }
}
