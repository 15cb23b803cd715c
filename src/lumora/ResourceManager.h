#pragma once

#include "framework/resources/ResourceManager.h"

#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::lumora {

// The framework's resource manager with two additions: a file in the
// current language's folder replaces the resource of the same path (a
// language can bring its own pictures, fonts and sounds), and a group loads
// one resource per step with counts for a progress bar.
class ResourceManager : public Vorn::ResourceManager
{
public:
    explicit ResourceManager(Vorn::ResourceAppHooks& app);
    ~ResourceManager() override;

    // Chooses the group for load_next and counts its resources.
    void start_group(const std::string& group);
    // Loads the next resource of the group: true while one was loaded;
    // false once the group is complete, which marks it loaded. A failed
    // resource throws "Can't load resources".
    bool load_next();
    unsigned loaded_count() const noexcept { return m_loaded; }
    unsigned total_count() const noexcept { return m_total; }

    // The image file of the language's folder, else the one at the path;
    // none when neither loads.
    std::unique_ptr<Vorn::MemoryImage> load_image(const std::string& path);

protected:
    bool MakeImage(ImageRes& entry) override;
    bool MakeFont(FontRes& entry) override;
    bool MakeSound(SoundRes& entry) override;

private:
    // Points the entry at the language's file when one lies on disk; the
    // archive is not searched.
    static void prefer_language_file(BaseRes& entry);

    unsigned m_total = 0;
    unsigned m_loaded = 0;
};

} // namespace vantr::lumora
