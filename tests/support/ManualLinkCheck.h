#pragma once

#include <juce_core/juce_core.h>

#include <cstring>
#include <functional>
#include <set>

// Checks the user's manual as a reader's browser would meet it: index.html parses, every
// href and src leads somewhere (a file inside the manual's folder, an anchor of the page, or
// the maker's own site), every picture has a text for readers who cannot see it and is stored
// at the size the page gives it, and no picture lies in the folder unused.
namespace manual_check
{
inline constexpr const char* pageName = "index.html";
inline constexpr const char* picturesFolder = "images";

/** Width and height from a PNG file's header; {0, 0} when the file is no PNG. */
inline std::pair<int, int> pngSize (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes) || bytes.getSize() < 24)
        return { 0, 0 };

    static const juce::uint8 signature[] { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    if (std::memcmp (bytes.getData(), signature, sizeof (signature)) != 0)
        return { 0, 0 };

    const auto* data = static_cast<const juce::uint8*> (bytes.getData());
    return { (int) juce::ByteOrder::bigEndianInt (data + 16), (int) juce::ByteOrder::bigEndianInt (data + 20) };
}

class ManualChecker
{
public:
    ManualChecker (const juce::File& manualFolder, const juce::String& makerSite)
        : folder (manualFolder), site (makerSite.trimCharactersAtEnd ("/"))
    {
    }

    /** Everything wrong with the manual, one line each; empty when a reader would meet no
        broken link or picture. */
    juce::StringArray findProblems()
    {
        problems.clear();
        const auto page = folder.getChildFile (pageName);
        if (! page.existsAsFile())
            return { "no " + page.getFullPathName() };

        juce::XmlDocument document (page);
        const auto root = document.getDocumentElement();
        if (root == nullptr)
            return { juce::String (pageName) + " does not parse: " + document.getLastParseError() };
        if (! root->hasTagName ("html"))
            problems.add (juce::String (pageName) + " has <" + root->getTagName() + "> at its root, not <html>");

        collectIds (*root);
        forEachElement (*root, [this] (const juce::XmlElement& e) { checkElement (e); });
        checkEveryPictureIsUsed();
        return problems;
    }

private:
    static void forEachElement (const juce::XmlElement& element, const std::function<void (const juce::XmlElement&)>& visit)
    {
        visit (element);
        for (auto* child : element.getChildIterator())
            forEachElement (*child, visit);
    }

    void collectIds (const juce::XmlElement& root)
    {
        forEachElement (root, [this] (const juce::XmlElement& e)
        {
            if (e.hasAttribute ("id") && ! ids.insert (e.getStringAttribute ("id")).second)
                problems.add ("the id \"" + e.getStringAttribute ("id") + "\" is used twice");
        });
    }

    void checkElement (const juce::XmlElement& e)
    {
        for (const auto* attribute : { "href", "src" })
            if (e.hasAttribute (attribute))
                checkLink (e.getStringAttribute (attribute), "<" + e.getTagName() + " " + attribute + ">");

        if (e.hasTagName ("img"))
            checkPicture (e);

        if (e.hasTagName ("link") && e.getStringAttribute ("href").endsWithIgnoreCase (".css"))
            checkStyleSheet (e.getStringAttribute ("href"));
    }

    void checkLink (const juce::String& link, const juce::String& where)
    {
        const auto described = where + " \"" + link + "\"";

        if (link.trim().isEmpty())
            return problems.add (described + " is empty");

        if (link.startsWithChar ('#'))
            return checkAnchor (link.substring (1), described);

        if (link.startsWith ("//") || link.containsChar (':'))
        {
            // The page works offline; the only address on the web it may name is the maker's.
            const auto isMakerSite = link == site || link.startsWith (site + "/") || link.startsWith (site + "#");
            if (! isMakerSite)
                problems.add (described + " leads away from " + site);
            return;
        }

        const auto path = juce::URL::removeEscapeChars (link.upToFirstOccurrenceOf ("#", false, false));
        const auto anchor = link.fromFirstOccurrenceOf ("#", false, false);

        if (path.startsWithChar ('/') || path.containsChar ('\\') || path.contains (".."))
            return problems.add (described + " must be a path inside the manual's folder");

        const auto target = folder.getChildFile (path);
        if (! target.existsAsFile())
            return problems.add (described + " names a file that is not there");

        used.insert (target);

        if (anchor.isNotEmpty())
        {
            if (path != pageName)
                return problems.add (described + " points into a page other than " + pageName);
            checkAnchor (anchor, described);
        }
    }

    void checkAnchor (const juce::String& id, const juce::String& described)
    {
        if (ids.count (id) == 0)
            problems.add (described + " points to an anchor that does not exist");
    }

    void checkPicture (const juce::XmlElement& img)
    {
        const auto source = img.getStringAttribute ("src");
        if (img.getStringAttribute ("alt").trim().isEmpty())
            problems.add ("<img src=\"" + source + "\"> has no alt text");

        const auto file = folder.getChildFile (juce::URL::removeEscapeChars (source));
        if (! file.existsAsFile() || ! (img.hasAttribute ("width") && img.hasAttribute ("height")))
            return;

        const auto [width, height] = pngSize (file);
        if (width != img.getIntAttribute ("width") || height != img.getIntAttribute ("height"))
            problems.add ("<img src=\"" + source + "\"> is given as " + img.getStringAttribute ("width") + " x "
                          + img.getStringAttribute ("height") + " but the picture is " + juce::String (width) + " x "
                          + juce::String (height));
    }

    /** url(...) references in a style sheet resolve like links of the page. */
    void checkStyleSheet (const juce::String& href)
    {
        const auto sheet = folder.getChildFile (href);
        if (! sheet.existsAsFile())
            return; // reported as a link already

        auto text = sheet.loadFileAsString();
        for (auto start = text.indexOf ("url("); start >= 0; start = text.indexOf (start + 4, "url("))
        {
            const auto reference = text.substring (start + 4).upToFirstOccurrenceOf (")", false, false)
                                       .trim().unquoted().trim();
            checkLink (reference, href + " url()");
        }
    }

    void checkEveryPictureIsUsed()
    {
        for (const auto& picture : folder.getChildFile (picturesFolder).findChildFiles (juce::File::findFiles, true))
            if (used.count (picture) == 0)
                problems.add (picture.getRelativePathFrom (folder) + " is not shown anywhere in " + pageName);
    }

    const juce::File folder;
    const juce::String site;
    juce::StringArray problems;
    std::set<juce::String> ids;
    std::set<juce::File> used;
};

inline juce::StringArray findProblems (const juce::File& manualFolder, const juce::String& makerSite)
{
    return ManualChecker (manualFolder, makerSite).findProblems();
}
} // namespace manual_check
