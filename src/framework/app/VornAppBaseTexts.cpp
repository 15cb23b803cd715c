// Opening web pages in the user's browser and reading product versions.
#include "framework/app/VornAppBase.h"

#include "platform/system/Clock.h"
#include "platform/system/OpenUrl.h"

namespace Vorn {

bool VornAppBase::OpenWebPage(const std::string& url, bool shutdownWhenOpened)
{
    // A second request while the first is under way starts no second browser.
    if (mPendingUrl && url == mUrl)
        return true;
    mShutdownOnUrlOpen = shutdownWhenOpened;
    mPendingUrl = true;
    mUrl = url;
    mUrlRequestTime = platform::time_get_time();
    // Only http and https addresses reach the browser, as one argument.
    if (!platform::open_url(url))
    {
        WebPageOpenFailed(url);
        return false;
    }
    return true;
}

std::string VornAppBase::FileProductVersion(const std::string& path) { return mVersionReader.ProductVersion(path); }

} // namespace Vorn
