/*
 * Checks how the 3D test judges the machine, which texts it reports and when it trusts an earlier
 * outcome. The simulated display machine is changed first, then a tester runs, and the verdict is
 * read both from the tester and from the registry values it stored. A device counter tells a
 * reused outcome from a new test. Further cases hide system libraries, supply adapter lists, and
 * play back a recorded outcome in place of testing.
 */
#include "DisplayTestHost.h"

#include "framework/graphics/D3DTester.h"
#include "platform/device3d/Device3DStates.h"
#include "platform/display/DisplayResults.h"
#include "platform/display/PixelFormat.h"
#include "platform/system/RegistryKey.h"
#include "platform/system/RegistryNode.h"
#include "platform/device3d/SoftwareDevice3D.h"
#include "platform/system/SystemErrors.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Vorn;

namespace {

// The stored_ helpers read the tester's cached outcome from this key under the current user.
constexpr const char* kTestKey = "SOFTWARE\\Vantrel Tests\\Display\\Test3D";

// Shares the thresholds, the list folder and the device counter between the runs of one test.
// Settings made on the display machine or in these members must come before run(), which finishes
// the whole test before it returns.
class D3DTesterTest : public DisplayTestHost
{
protected:
    // Runs a new tester with the usual thresholds; counts the devices it made.
    std::unique_ptr<D3DTester> run(const std::function<void(D3DTester&)>& prepare = {})
    {
        auto tester = std::make_unique<D3DTester>(m_app);
        tester->SetVidMemThresholds(m_minimum, m_recommended);
        tester->mListFolder = m_lists.path().string();
        // The counter is not reset between runs, so a test that calls run() twice sees the sum.
        // The hook is set before prepare is called, so prepare can replace it, and then the
        // devices go uncounted.
        tester->mPrepareDevice = [this](platform::SoftwareDevice3D&) { ++m_devices; };
        if (prepare)
            prepare(*tester);
        tester->RunTest(nullptr, nullptr);
        return tester;
    }

    // Returns marker texts when the key or the value is missing, so that absence cannot be
    // mistaken for a stored empty string.
    std::string stored_text(const char* name)
    {
        platform::RegistryKey key;
        if (key.open(platform::HKEY_CURRENT_USER, kTestKey, platform::KEY_READ) != platform::ERROR_SUCCESS)
            return "<no key>";
        char text[256] = {};
        uint32_t size = sizeof text;
        if (key.query_value(name, nullptr, text, &size) != platform::ERROR_SUCCESS)
            return "<no value>";
        return text;
    }

    // Neither result is checked, so a caller cannot tell a failed read from a stored 0. Use it
    // where a non-zero number is expected.
    uint32_t stored_dword(const char* name)
    {
        platform::RegistryKey key;
        key.open(platform::HKEY_CURRENT_USER, kTestKey, platform::KEY_READ);
        uint32_t value = 0, size = sizeof value;
        key.query_value(name, nullptr, &value, &size);
        return value;
    }

    testsupport::TempDir m_lists;
    // Both thresholds are in megabytes of total video memory: below the minimum the test fails,
    // and between the two it passes with a warning.
    uint32_t m_minimum = 6;
    uint32_t m_recommended = 14;
    int m_devices = 0;
};

// Video memory as the test counts it: the 1024 x 768 x 4 screen (3 MB) plus
// what the adapter reports.
uint32_t adapter_memory_for_total(uint32_t megabytes)
{
    // For a total of 12 this gives 9 << 20, or 9 MB. The argument must be at least 3, because the
    // subtraction is unsigned and would wrap around.
    return (megabytes - 3) << 20;
}

} // namespace

TEST_F(D3DTesterTest, TheSoftwareDevicePassesAndTheOutcomeIsCached)
{
    const auto tester = run();
    EXPECT_EQ(tester->GetFailureReason(), "");
    EXPECT_EQ(tester->GetWarning(), "");
    EXPECT_TRUE(tester->Is3DSupported());
    EXPECT_TRUE(tester->Is3DRecommended());
    EXPECT_TRUE(tester->IsFirstRun());
    EXPECT_EQ(m_devices, 1);

    // The thresholds are stored beside the texts so that a later run can see whether it was asked
    // the same question.
    EXPECT_EQ(stored_dword("Version"), 2u);
    EXPECT_EQ(stored_dword("MinVidMemory"), 6u);
    EXPECT_EQ(stored_dword("RecVidMemory"), 14u);
    EXPECT_EQ(stored_text("FailureReason"), "");
    EXPECT_EQ(stored_text("Warning"), "");
    platform::RegistryKey key;
    ASSERT_EQ(key.open(platform::HKEY_CURRENT_USER, kTestKey, platform::KEY_READ), platform::ERROR_SUCCESS);
    uint8_t guid[32] = {};
    // The buffer is larger than an identifier, so the size that comes back shows the stored length
    // and not merely the space offered.
    uint32_t size = sizeof guid;
    ASSERT_EQ(key.query_value("DisplayGUID", nullptr, guid, &size), platform::ERROR_SUCCESS);
    EXPECT_EQ(size, 16u);
    EXPECT_EQ(0, std::memcmp(guid, platform::display_machine().adapter.device_identifier.data(), 16));
}

TEST_F(D3DTesterTest, ACachedPassIsReusedUntilTheAdapterOrAThresholdChanges)
{
    // A pass with a warning, so that reuse shows in the cached text.
    platform::display_machine().video_memory_bytes = adapter_memory_for_total(12);
    run();
    ASSERT_EQ(m_devices, 1);

    // The fixture counter stays at 1, and the warning can come only from the stored text since no
    // device was made.
    auto again = run();
    EXPECT_EQ(m_devices, 1) << "a cached pass draws nothing";
    EXPECT_FALSE(again->IsFirstRun());
    EXPECT_EQ(again->GetWarning(), "Low video memory.");

    // The 12 MB total now reaches the recommended amount, so the warning goes away. The stored
    // value was 14, and that difference is what makes the tester run again.
    m_recommended = 10;
    again = run();
    EXPECT_EQ(m_devices, 2) << "a changed threshold tests again";
    EXPECT_TRUE(again->IsFirstRun());
    EXPECT_EQ(again->GetWarning(), "");

    // Flipping all bits of one byte is certain to give an identifier unlike the stored one.
    platform::display_machine().adapter.device_identifier[0] ^= 0xFF;
    again = run();
    EXPECT_EQ(m_devices, 3) << "another adapter tests again";
    EXPECT_TRUE(again->IsFirstRun());
}

TEST_F(D3DTesterTest, ACachedFailureIsTestedAgain)
{
    platform::display_machine().video_memory_bytes = adapter_memory_for_total(5);
    auto first = run();
    EXPECT_EQ(first->GetFailureReason(), "Not enough video memory.");
    // 5 MB is under the minimum of 6, and the memory check comes before a device is made, so the
    // counter stays at 0.
    EXPECT_EQ(m_devices, 0);
    EXPECT_TRUE(first->IsFirstRun());
    EXPECT_EQ(stored_text("FailureReason"), "Not enough video memory.");

    // The adapter now reports 64 MB, well above both thresholds. Nothing else changes, so a reused
    // outcome would still show the old failure.
    platform::display_machine().video_memory_bytes = 64u << 20;
    auto second = run();
    EXPECT_EQ(m_devices, 1);
    EXPECT_EQ(second->GetFailureReason(), "");
    // Unlike a changed threshold or adapter, a stored failure still counts as an earlier run even
    // though the test is done afresh.
    EXPECT_FALSE(second->IsFirstRun()) << "an earlier outcome was found";
    EXPECT_EQ(stored_text("FailureReason"), "");
}

TEST_F(D3DTesterTest, FailuresAndWarningsCarryTheirTexts)
{
    using platform::SoftwareDevice3D;
    // Builds a prepare function that replaces the counting hook with one that makes a single
    // device call fail. Everything is captured by value because the inner functions run after this
    // one has returned.
    const auto failing = [](SoftwareDevice3D::Call call, platform::ResultCode result) {
        return [=](D3DTester& tester) {
            tester.mPrepareDevice = [=](SoftwareDevice3D& device) { device.fail(call, result); };
        };
    };
    // Limits the texture formats the simulated device offers. The tester accepts 4-4-4-4 with a
    // warning but fails when neither that nor 8-8-8-8 is offered.
    const auto only_formats = [](std::vector<platform::PixelFormat> formats) {
        return [=](D3DTester& tester) { tester.mDeviceCaps.texture_formats = formats; };
    };
    // Each row may change the machine, the tester, or both; an empty function leaves that side
    // alone. A row can expect a failure and a warning together, as the one without a usable
    // texture format does.
    const struct {
        const char* name;
        std::function<void()> machine;
        std::function<void(D3DTester&)> tester;
        std::string failure;
        std::string warning;
    } cases[] = {
        {"5 MB", [] { platform::display_machine().video_memory_bytes = adapter_memory_for_total(5); }, {},
         "Not enough video memory.", ""},
        {"12 MB", [] { platform::display_machine().video_memory_bytes = adapter_memory_for_total(12); }, {}, "",
         "Low video memory."},
        {"memory unknown", [] { platform::display_machine().video_memory_result = platform::DDERR_UNSUPPORTED; }, {},
         "", "GetAvailableVidMem failed: DDERR_UNSUPPORTED"},
        {"24-bit desktop", [] { platform::display_machine().desktop_format = platform::PixelFormat::r8g8b8(); }, {},
         "Can't test 24-bit mode.", ""},
        {"4-4-4-4 textures only", {}, only_formats({platform::PixelFormat::a4r4g4b4()}), "",
         "A8R8G8B8 texture format not supported."},
        {"no usable texture format", {}, only_formats({platform::PixelFormat::r5g6b5()}),
         "A4R4G4B4 and A8R8G8B8 texture formats not supported.", "A8R8G8B8 texture format not supported."},
        // Every draw succeeds but lands elsewhere: the target reads back black.
        {"drawn elsewhere", {}, [](D3DTester& tester) {
             // The hook shares ownership of this buffer, so it outlives the lambda that made it
             // and still exists while the device draws. The pitch of 400 is 100 pixels of 4 bytes.
             auto elsewhere = std::make_shared<std::vector<uint32_t>>(100 * 100);
             tester.mPrepareDevice = [elsewhere](SoftwareDevice3D& device) {
                 device.set_render_target({reinterpret_cast<uint8_t*>(elsewhere->data()), 100, 100, 400,
                                           platform::PixelFormat::x8r8g8b8()});
             };
         },
         "Alpha blend Not Supported", ""},
        {"render state refused", {}, failing(SoftwareDevice3D::Call::SetRenderState, platform::DDERR_GENERIC),
         "DXError - D3DRENDERSTATE_ALPHABLENDENABLE, TRUE: DSERR_GENERIC", ""},
        {"scene refused", {}, failing(SoftwareDevice3D::Call::BeginScene, platform::DDERR_SURFACELOST),
         "DXError - : DDERR_SURFACELOST", ""},
        {"texture refused", {}, failing(SoftwareDevice3D::Call::CreateTexture, platform::DDERR_OUTOFVIDEOMEMORY),
         "DXError - CreateSurface (TextureSurface1): DDERR_OUTOFVIDEOMEMORY", ""},
    };
    for (const auto& c : cases) {
        // The fixture is set up and torn down by hand around each row so that rows do not run on
        // the machine settings of the row before. The framework also makes its own pair of calls
        // around the whole test.
        SetUp();
        if (c.machine)
            c.machine();
        const auto tester = run(c.tester);
        EXPECT_EQ(tester->GetFailureReason(), c.failure) << c.name;
        EXPECT_EQ(tester->GetWarning(), c.warning) << c.name;
        // Support follows from the failure text alone: a row with only a warning must still count
        // as supported.
        EXPECT_EQ(tester->Is3DSupported(), c.failure.empty()) << c.name;
        EXPECT_EQ(stored_text("FailureReason"), c.failure) << c.name;
        TearDown();
    }
}

TEST_F(D3DTesterTest, MissingLibrariesFallBackOrFail)
{
    std::array<uint8_t, 16> guid{};
    std::string driver, description;
    // The lookup is first shown to work, so the refusals that follow can be put down to what was
    // hidden.
    ASSERT_TRUE(GetD3D8AdapterIdentifier(guid, driver, description));
    EXPECT_EQ(description, platform::display_machine().adapter.description);
    platform::set_entry_point_hidden("d3d8.dll", "Direct3DCreate8", true);
    EXPECT_FALSE(GetD3D8AdapterIdentifier(guid, driver, description));
    // The entry point is restored before the whole module is hidden, so the two ways of being
    // absent are checked separately.
    platform::set_entry_point_hidden("d3d8.dll", "Direct3DCreate8", false);

    // Without the second-generation library the display object names the adapter.
    platform::set_module_hidden("d3d8.dll", true);
    EXPECT_FALSE(GetD3D8AdapterIdentifier(guid, driver, description));
    EXPECT_EQ(run()->GetFailureReason(), "");
    EXPECT_EQ(stored_dword("Version"), 2u);

    // The entry point is hidden before this second host is built, so the host never sees it. It
    // shares the registry key of the fixture's host.
    platform::set_entry_point_hidden("ddraw.dll", "DirectDrawCreateEx", true);
    DisplayHost without(nullptr);
    without.mRegKey = m_app.mRegKey;
    D3DTester tester(without);
    tester.RunTest(nullptr, nullptr);
    EXPECT_EQ(tester.GetFailureReason(), "No DirectDrawCreateEx");
}

TEST_F(D3DTesterTest, AdapterListsAndDriverAge)
{
    // The rows pin down how words are matched: blanks around a word are trimmed, case is ignored,
    // and a part of the description is enough. "  SOFTWARE " thus matches "Vantrel software
    // display", and the black list wins over a matching white list. A white list that exists must
    // name the card; its blank lines match nothing. Without a driver file to date, only the known
    // card names get through, and "Corporati" does not count as one.
    const struct {
        const char* name;
        const char* black;  // null: no file
        const char* white;
        const char* driver;  // empty: no driver file to date
        const char* description;
        bool allowed;
    } cases[] = {
        {"recent driver, no lists", nullptr, nullptr, "vantrel_display.drv", "Vantrel software display", true},
        {"black word with blanks", "  SOFTWARE \r\n", "Vantrel\n", "vantrel_display.drv", "Vantrel software display",
         false},
        {"white list without it", nullptr, "\n   \nOther card\n", "vantrel_display.drv", "Vantrel software display",
         false},
        {"white list with it", "nothing here\n", "other\nvantrel SOFTWARE", "vantrel_display.drv",
         "Vantrel software display", true},
        {"old driver, ati", nullptr, nullptr, "", "Rage ATI 128", true},
        {"old driver, radeon", nullptr, nullptr, "", "a RADEON card", true},
        {"old driver, nothing known", nullptr, nullptr, "", "Vantrel software display", false},
        {"old driver, ati without blank", nullptr, nullptr, "", "Corporati", false},
    };
    for (const auto& c : cases) {
        SetUp();
        // A new folder for each row keeps lists written for earlier rows out of sight. A null text
        // writes no file, which differs from an empty list.
        testsupport::TempDir lists;
        if (c.black)
            testsupport::write_file(lists.path() / "vhwb.dat", c.black);
        if (c.white)
            testsupport::write_file(lists.path() / "vhw.dat", c.white);
        platform::display_machine().adapter.driver = c.driver;
        platform::display_machine().adapter.description = c.description;
        D3DTester tester(m_app);
        tester.SetVidMemThresholds(6, 14);
        tester.mListFolder = lists.path().string();
        tester.RunTest(nullptr, nullptr);
        // A card turned away by the lists or by its driver's age gives a warning, not a failure
        // reason.
        EXPECT_EQ(tester.GetFailureReason(), "") << c.name;
        EXPECT_EQ(tester.GetWarning(), c.allowed ? "" : std::string("Unsupported video card: ") + c.description)
            << c.name;
    }
}

namespace {

// Plays back a recorded outcome: a failure reason, no warning, a first run.
class PlaybackHost : public DisplayHost
{
public:
    // The order of calls matters: the first string asked for receives the failure reason, and
    // later ones come back empty.
    void SyncDemoString(std::string& value) override { value = m_strings++ == 0 ? "recorded" : ""; }
    void SyncDemoBool(bool& value) override { value = true; }
    int m_strings = 0;
};

} // namespace

TEST_F(D3DTesterTest, APlayedBackDemoTakesTheRecordedOutcome)
{
    PlaybackHost playback;
    playback.mRegKey = m_app.mRegKey;
    playback.mPlayingDemo = true;
    D3DTester tester(playback);
    tester.RunTest(nullptr, nullptr);
    EXPECT_EQ(tester.GetFailureReason(), "recorded");
    EXPECT_TRUE(tester.IsFirstRun());
    // The registry key was never created in this test, so the marker for a missing key shows that
    // playback stored nothing.
    EXPECT_EQ(stored_text("Version"), "<no key>") << "the registry is not touched";
}
