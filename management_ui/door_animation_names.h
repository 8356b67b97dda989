#pragma once

// The names the view and the doors' animator share. The view pulls the
// triggers and hears the events; the content's controller and door panels
// are built from the states.
namespace DoorTriggers {
inline constexpr const char* Close = "Close";        // shut the doors, from wherever they are
inline constexpr const char* Open = "Open";          // once shut, part them around a message
inline constexpr const char* OpenFull = "OpenFull";  // once shut, open them all the way
}  // namespace DoorTriggers

namespace DoorStates {
inline constexpr const char* OpenFull = "OpenFull";  // apart, the map in view
inline constexpr const char* Open = "Open";          // parted around a message
inline constexpr const char* Closing = "Closing";
inline constexpr const char* Closed = "Closed";
inline constexpr const char* Opening = "Opening";
inline constexpr const char* OpeningFull = "OpeningFull";
}  // namespace DoorStates

// Animation events, each bound to the view's method of the same name.
namespace DoorEvents {
inline constexpr const char* DoorsClosed = "DoorsClosed";  // the doors have just met
inline constexpr const char* DoorsOpened = "DoorsOpened";  // fully open again
}  // namespace DoorEvents
