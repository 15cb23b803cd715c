/*
 * Checks that a registry string written through the host lands under the application's own key,
 * and that the write is refused when there is no such key.
 */
#include "DisplayTestHost.h"

#include "platform/system/RegistryKey.h"
#include "platform/system/RegistryNode.h"
#include "platform/system/SystemErrors.h"

#include <string>

using DisplayHostTest = DisplayTestHost;

TEST_F(DisplayHostTest, RegistryWriteStringSplitsThePathAtItsLastBackslash)
{
    ASSERT_TRUE(m_app.RegistryWriteString("Test3D\\RuntimeError", "DrawPrimitive: DDERR_SURFACELOST"));
    platform::RegistryKey key;
    ASSERT_EQ(key.open(platform::HKEY_CURRENT_USER, "SOFTWARE\\Vantrel Tests\\Display\\Test3D", platform::KEY_READ),
              platform::ERROR_SUCCESS);
    char text[64] = {};
    // Goes in as the capacity of the buffer and comes back as the size of the stored data.
    uint32_t type = 0, size = sizeof text;
    ASSERT_EQ(key.query_value("RuntimeError", &type, text, &size), platform::ERROR_SUCCESS);
    EXPECT_EQ(type, platform::REG_SZ);
    EXPECT_EQ(std::string(text), "DrawPrimitive: DDERR_SURFACELOST");

    m_app.mRegKey.clear();
    EXPECT_FALSE(m_app.RegistryWriteString("Test3D\\RuntimeError", "x")) << "no application key";
}
