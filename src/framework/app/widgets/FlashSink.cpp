/*
 * Receives a movie control's events and passes the movie's commands on to the flash widget's
 * listener. Connect finds the control's connection point for Flash events and registers this
 * object there; from then on events arrive through Invoke, until Disconnect ends the registration.
 * The object is reference counted and deletes itself when the last reference is released, so it
 * must live on the heap.
 */
#include "framework/app/widgets/FlashSink.h"

#include "framework/app/util/StringUtils.h"
#include "framework/app/widgets/FlashEventListener.h"
#include "framework/app/widgets/FlashWidget.h"
#include "platform/movie/MovieConnectionPoint.h"
#include "platform/movie/MovieControl.h"

namespace Vorn {

using namespace platform;

FlashSink::FlashSink(FlashWidget& widget) : mWidget(widget) {}

FlashSink::~FlashSink()
{
    Disconnect();
}

MovieResult FlashSink::QueryInterface(MovieInterface id, void** object)
{
    if (object == nullptr)
        return E_INVALIDARG;
    *object = nullptr;
    if (id != MovieInterface::Unknown && id != MovieInterface::Dispatch && id != MovieInterface::ShockwaveFlashEvents)
        return E_NOTIMPL;
    *object = static_cast<MovieEvents*>(this);
    // The caller receives a counted reference and has to release it.
    AddRef();
    return S_OK;
}

uint32_t FlashSink::AddRef()
{
    return ++mReferences;
}

uint32_t FlashSink::Release()
{
    const uint32_t left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

MovieResult FlashSink::GetTypeInfoCount(uint32_t&) { return E_NOTIMPL; }
MovieResult FlashSink::GetTypeInfo(uint32_t, void**) { return E_NOTIMPL; }
MovieResult FlashSink::GetIDsOfNames(const std::vector<std::wstring>&, std::vector<int32_t>&) { return E_NOTIMPL; }

MovieResult FlashSink::Invoke(int32_t dispatchId, const std::vector<MovieVariant>& arguments)
{
    switch (dispatchId) {
    case kReadyStateChange:
    case kOnProgress:
        return S_OK;
    case kFSCommand:
        // Only a pair of strings, the command and its arguments, is forwarded; a command of
        // another shape, or one with no listener set, is still answered with S_OK.
        if (arguments.size() == 2 && arguments[0].type == MovieVariant::Type::String &&
            arguments[1].type == MovieVariant::Type::String && mWidget.mListener != nullptr)
            mWidget.mListener->MovieCommand(mWidget.mId, NarrowString(arguments[0].text),
                                            NarrowString(arguments[1].text));
        return S_OK;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

bool FlashSink::Connect(MovieControl& control)
{
    void* found = nullptr;
    if (control.QueryInterface(MovieInterface::ConnectionPointContainer, &found) != S_OK)
        return false;
    auto* container = static_cast<MovieControl*>(found);
    MovieConnectionPoint* point = nullptr;
    const bool found_point = container->FindConnectionPoint(MovieInterface::ShockwaveFlashEvents, &point) == S_OK;
    container->Release();
    if (!found_point)
        return false;
    if (point->Advise(static_cast<MovieEvents*>(this), mCookie) != S_OK) {
        point->Release();
        return false;
    }
    // The reference to the point is kept, together with mCookie, for Disconnect to use and
    // release.
    mPoint = point;
    return true;
}

void FlashSink::Disconnect()
{
    if (mPoint == nullptr)
        return;
    MovieConnectionPoint* point = mPoint;
    // Cleared before the calls below, so that a repeated Disconnect, such as the destructor's,
    // returns at once; the local still holds the pointer for the final Release.
    mPoint = nullptr;
    point->Unadvise(mCookie);
    point->Release();
}

} // namespace Vorn
