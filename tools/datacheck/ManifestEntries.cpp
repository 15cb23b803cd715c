/*
 * Reads the given manifests into one resource reader, then copies out the ids and turns the paths
 * behind them into file references. The reader lives only as long as the constructor; what stays
 * is plain strings, so later lookups need neither it nor the application hooks.
 */
#include "ManifestEntries.h"

#include "DataIndex.h"

#include "framework/resources/ResourceManager.h"
#include "support/NoAppHooks.h"

namespace datacheck {

namespace {

// Lends the reader's tables out.
class ManifestReader : public Vorn::ResourceManager
{
public:
    using Vorn::ResourceManager::ResourceManager;
    const ResMap& images() const { return mImageMap; }
    const ResMap& sounds() const { return mSoundMap; }
    const ResMap& fonts() const { return mFontMap; }
};

} // namespace

ManifestEntries::ManifestEntries(const DataIndex& index, const std::vector<std::string>& manifests)
{
    // Reading a manifest asks the application for nothing.
    testsupport::NoAppHooks application;
    // Declared after the hooks it is given, so it is destroyed before them.
    ManifestReader reader(application);
    for (const std::string& manifest : manifests)
    {
        // An absent manifest is skipped without a failure, and one that fails does not stop those
        // after it.
        if (!index.has_file(manifest))
            continue;
        if (!reader.ReadManifest((index.root() / manifest).string()))
            m_failures.push_back(manifest + ": " + reader.ErrorText());
    }
    const auto add = [&](const std::string& id, const std::string& what, const std::string& path) {
        // An empty path, or one that begins with '!', is not looked for as a file.
        if (!path.empty() && path[0] != '!')
            m_files.push_back({Reference::Kind::File, path, "resource " + what + " \"" + id + "\""});
    };
    for (const auto& [id, entry] : reader.images())
    {
        m_ids.insert(id);
        const auto& image = static_cast<const Vorn::ResourceManager::ImageRes&>(*entry);
        add(id, "image", image.mPath);
        add(id, "image's alpha image", image.mAlphaImagePath);
        add(id, "image's alpha grid", image.mAlphaGridPath);
    }
    for (const auto& [id, entry] : reader.sounds())
    {
        m_ids.insert(id);
        add(id, "sound", entry->mPath);
    }
    for (const auto& [id, entry] : reader.fonts())
    {
        m_ids.insert(id);
        const auto& font = static_cast<const Vorn::ResourceManager::FontRes&>(*entry);
        // A system font's path is not looked for on disk; its glyph strip, if it has one, still
        // is.
        if (!font.mSysFont)
            add(id, "font", font.mPath);
        add(id, "font's glyph strip", font.mImagePath);
    }
}

} // namespace datacheck
