#include "kit/look/EmbeddedFontsAsDefault.h"

#include <gtest/gtest.h>

#include <optional>

// In a host every component of the plug-in is drawn inside an editor, which makes the embedded
// typefaces the default for as long as it lives. The GUI tests draw components on their own as
// well, so the program holds the embedded typefaces for its whole run. Otherwise a component
// drawn before any editor would resolve "Montserrat" to a system face, and the renderer's
// glyph cache, which knows fonts only by name and size, would go on drawing those glyphs for
// every later test in the same process.
namespace
{
class EmbeddedFontsForEveryTest : public ::testing::Environment
{
public:
    void SetUp() override { fonts.emplace(); }
    void TearDown() override { fonts.reset(); }

private:
    std::optional<EmbeddedFontsAsDefault> fonts;
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment (new EmbeddedFontsForEveryTest);
} // namespace
