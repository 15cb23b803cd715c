#pragma once

#include "framework/graphics/ImageAnimation.h"
#include "framework/graphics/SharedImageHandle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Vorn {

class Font;
class MemoryImage;
class ResourceAppHooks;
class XMLParser;
struct XmlElement;

// The images, sounds and fonts the game uses by id. A manifest
// ("resources.xml") declares them in named groups; reading it loads
// nothing. Groups are then loaded whole or one resource per step, looked up
// by id and unloaded again, keeping their entries for the next load.
// Load failures are not thrown: the first failure text is kept and the
// operation answers false; only the getters by id throw.
class ResourceManager
{
public:
    enum ResType
    {
        ResType_Image = 0,
        ResType_Sound = 1,
        ResType_Font = 2,
    };

    class BaseRes
    {
    public:
        explicit BaseRes(ResType type) : mType(type) {}
        BaseRes(const BaseRes&) = delete;
        BaseRes& operator=(const BaseRes&) = delete;
        virtual ~BaseRes();
        // Back to the unloaded state.
        virtual void ReleaseResource();

        ResType mType;
        std::string mId;
        std::string mResGroup;
        std::string mPath;
        // Every attribute of the manifest element, known or not.
        std::map<std::wstring, std::wstring> mAttributes;
        bool mFromProgram = false; // "!program": made by the program, never loaded
    };

    class ImageRes : public BaseRes
    {
    public:
        ImageRes() : BaseRes(ResType_Image) {}
        void ReleaseResource() override;

        SharedImageHandle mImage; // empty until loaded
        std::string mAlphaImagePath;
        std::string mAlphaGridPath;
        std::string mVariant;
        bool mPalettize = true;
        bool mTexture4444 = false;
        bool mTexture8888 = false;
        bool mDisplaySurface = false;
        bool mDropPixels = false;
        bool mMinSubdivide = false;
        int mRows = 1;
        int mCols = 1;
        uint32_t mAlphaColor = 0xFFFFFF;
        ImageAnimation mAnimation;
    };

    class SoundRes : public BaseRes
    {
    public:
        // `app` gives back the sound id on release.
        explicit SoundRes(ResourceAppHooks& app) : BaseRes(ResType_Sound), mApp(&app) {}
        void ReleaseResource() override;

        ResourceAppHooks* mApp;
        int mSoundId = -1; // -1 until loaded
        double mVolume = -1.0; // below 0: no base volume
        int mPan = 0;          // 0: no base pan
    };

    class FontRes : public BaseRes
    {
    public:
        FontRes();
        ~FontRes() override;
        void ReleaseResource() override;

        std::unique_ptr<Font> mFont;         // none until loaded
        std::unique_ptr<MemoryImage> mImage; // the glyph strip the font was built on
        std::string mImagePath;
        std::string mTags;
        bool mSysFont = false; // mPath is then the face name
        bool mBold = false;
        bool mItalic = false;
        bool mUnderline = false;
        int mSize = -1;
    };

    // Id to entry; the table owns its entries.
    using ResMap = std::map<std::string, std::unique_ptr<BaseRes>>;
    using ResList = std::vector<BaseRes*>;

    // Cel rows and columns beyond this are refused: far past any sprite
    // sheet, while an animation over them holds a few entries per cel.
    static constexpr int kMaxCels = 8192;

    // The application must outlive the manager.
    explicit ResourceManager(ResourceAppHooks& app);
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Reads one manifest into the tables; true when no failure is recorded
    // afterwards.
    bool ReadManifest(const std::string& fileName);

    // Keeps the text when it is the first failure (with the line and file
    // while a manifest is read); always false.
    bool RecordFailure(const std::string& text);
    const std::string& ErrorText() const { return mErrorText; }
    bool HasFailed() const { return mHasFailed; }

protected:
    // Manifest reading, element by element (ResourceManager.cpp).
    virtual bool ReadResourceCommon(const XmlElement& element, std::unique_ptr<BaseRes> entry, ResMap& table);
    virtual bool ReadSoundEntry(const XmlElement& element);
    virtual bool ReadImageEntry(const XmlElement& element);
    virtual bool ReadFontEntry(const XmlElement& element);
    virtual bool ReadDefaultsEntry(const XmlElement& element);
    virtual bool ReadGroupSection();

public:
    // Groups (ResourceManagerGroups.cpp).

    // Releases the loaded objects of the group's entries and unmarks it.
    virtual void UnloadGroup(const std::string& group);

protected:
    // Releases the entries of the table in the group; "" means every entry.
    virtual void ReleaseEntries(ResMap& table, const std::string& group);
    // Each maker either leaves the entry loaded, calls AfterResourceLoaded
    // and answers true, or records a failure and answers false.
    virtual bool MakeImage(ImageRes& entry);
    virtual bool MakeFont(FontRes& entry);
    virtual bool MakeSound(SoundRes& entry);

public:
    virtual ~ResourceManager();

    // Loads the next unloaded entry of the group chosen by BeginGroupLoad;
    // false at the end of the group or after a failure (see HasFailed).
    virtual bool LoadGroupStep();

protected:
    virtual void AfterResourceLoaded(BaseRes& entry);

public:
    // Clears the failure record and chooses the group for LoadGroupStep. A
    // group that no manifest names is a failure.
    virtual void BeginGroupLoad(const std::string& group);
    // Loads the whole group; true and the group marked loaded when nothing
    // failed.
    virtual bool LoadGroup(const std::string& group);
    // The loaded object of the id; otherwise a recorded failure and a
    // ResourceManagerException with the error text.
    virtual SharedImageHandle ImageById(const std::string& id);
    virtual int SoundById(const std::string& id);
    virtual Font* FontById(const std::string& id);

    bool GroupLoaded(const std::string& group) const;
    // Entries of the group not made by the program; "" counts the whole
    // table, program entries included.
    int CountImages(const std::string& group) const;
    int CountSounds(const std::string& group) const;
    int CountFonts(const std::string& group) const;
    int CountResources(const std::string& group) const;

    // The object of the id, loaded first when needed; none when there is no
    // such entry or it cannot be loaded (the failure stays recorded).
    SharedImageHandle ImageOnDemand(const std::string& id);
    Font* FontOnDemand(const std::string& id);
    // The object of the id as it stands; none when unloaded or missing.
    SharedImageHandle ImageIfLoaded(const std::string& id) const;
    Font* FontIfLoaded(const std::string& id) const;

protected:
    // Lends the alpha image's (or one cel-sized alpha grid's) blue channel
    // to the image as alpha.
    bool ApplyAlphaImage(ImageRes& entry, MemoryImage& image);
    bool ApplyAlphaGrid(ImageRes& entry, MemoryImage& image);

    ResourceAppHooks* mApp;
    ResMap mImageMap;
    ResMap mSoundMap;
    ResMap mFontMap;
    std::map<std::string, ResList> mGroups; // entries in manifest order
    // Marked by LoadGroup; a derived manager that loads by steps marks its
    // groups itself.
    std::set<std::string> mLoadedGroups;
    std::string mCurResGroup;

private:
    bool ReadManifestSections();
    // The entries of the table in the group, program entries aside.
    static int CountInGroup(const ResMap& table, const std::string& group);
    static BaseRes* Find(const ResMap& table, const std::string& id);

    std::string mDefaultPath;
    std::string mDefaultIdPrefix;
    std::unique_ptr<XMLParser> mParser; // while a manifest is read
    bool mHasFailed = false;
    std::string mErrorText;
    ResList* mCurGroupList = nullptr; // the group being stepped through
    size_t mCurGroupPos = 0;
    std::set<std::string> mFontsBeingMade; // against "!ref:" cycles
};

} // namespace Vorn
