#pragma once

namespace platform {

// The interfaces a movie control and its host ask each other for.
enum class MovieInterface
{
    Unknown,
    ClassFactory,
    // The host's side.
    OleWindow,
    OleInPlaceSite,
    OleInPlaceSiteEx,
    OleInPlaceSiteWindowless,
    OleClientSite,
    OleInPlaceFrame,
    Dispatch,
    ShockwaveFlashEvents,
    // The control's side.
    OleObject,
    ShockwaveFlash,
    OleInPlaceObject,
    OleInPlaceObjectWindowless,
    ViewObject,
    ConnectionPointContainer,
    ConnectionPoint,
};

} // namespace platform
