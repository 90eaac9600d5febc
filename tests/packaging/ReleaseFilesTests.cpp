#include "packaging/PackagingSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

// SHA256SUMS, as a user checks a download with it: it names every artefact of this version in
// dist/ (the Linux ones always), and each file matches its sum.

using namespace packaging;

TEST (ReleaseFiles, ChecksumsNameEveryArtefactAndMatchThem)
{
    const auto checked = run ({ "sha256sum", "--check", "--strict", "SHA256SUMS" }, {}, distFolder());
    EXPECT_EQ (checked.status, 0) << checked.output;

    std::vector<std::string> listed;
    for (const auto& line : linesOf (readText (artefact ("SHA256SUMS"))))
        if (line.size() > 66)
            listed.push_back (line.substr (66));
    std::sort (listed.begin(), listed.end());

    std::vector<std::string> artefacts;
    for (const auto& file : fs::directory_iterator (distFolder()))
    {
        const auto name = file.path().filename().string();
        if (name.rfind ("Brisa-" + version() + "-", 0) == 0 || name == "brisa_" + version() + "_amd64.deb")
            artefacts.push_back (name);
    }
    std::sort (artefacts.begin(), artefacts.end());

    EXPECT_EQ (listed, artefacts);
    for (const auto& linuxArtefact : { "Brisa-" + version() + "-linux-x86_64.tar.gz", "brisa_" + version() + "_amd64.deb" })
        EXPECT_NE (std::find (listed.begin(), listed.end(), linuxArtefact), listed.end()) << linuxArtefact;
}
