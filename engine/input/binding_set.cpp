/*
 * Assigns keys and pad inputs to control rows, and finds rows of one context that share an input.
 * Both Bind overloads run one template, which picks a row's key or pad array by the input's type,
 * takes the input from rival rows and reports the outcome. Unused places hold T::Count and follow
 * the used ones, which the emptiness test relies on. SetRow takes nothing from other rows, so a
 * clash it causes shows only through Conflicts.
 */
#include "engine/input/binding_set.h"

#include <algorithm>

namespace {

template <class T, std::size_t N>
bool Holds(const std::array<T, N>& places, T input) {
    return std::find(places.begin(), places.end(), input) != places.end();
}

// Removes `input` from `places`, keeping the used places first.
template <class T, std::size_t N>
void Remove(std::array<T, N>& places, T input) {
    auto end = std::remove(places.begin(), places.end(), input);
    // std::remove leaves leftovers behind the kept inputs, so the tail is marked unused: {A, B}
    // without A becomes {B, Count}.
    std::fill(end, places.end(), T::Count);
}

template <class T, std::size_t N>
bool Empty(const std::array<T, N>& places) {
    return places.front() == T::Count;
}

// The unnamed parameter only selects the overload, so BindInput reaches the array matching its
// input type.
std::array<InputKey, 2>& Places(RowBinding& row, InputKey) { return row.keys; }
std::array<PadInput, 2>& Places(RowBinding& row, PadInput) { return row.pads; }

template <class T>
RebindOutcome BindInput(std::array<RowBinding, kControlRowCount>& rows, int row, T input,
                        InputDevice device) {
    RebindOutcome outcome;
    outcome.row = row;
    outcome.device = device;
    if (row < 0 || row >= int(rows.size()) || input >= T::Count) return outcome;
    const auto definitions = ControlRowDefinitions();
    const InputContext context = definitions[row].row.context;
    auto& mine = Places(rows[row], input);
    // Read before the row is overwritten below, since a row robbed of its only input receives this
    // one.
    const T previous = mine.front();
    for (int other = 0; other < int(rows.size()); ++other) {
        if (other == row || definitions[other].row.context != context) continue;
        auto& theirs = Places(rows[other], input);
        if (!Holds(theirs, input)) continue;
        Remove(theirs, input);
        outcome.takenFrom = other;
        // Swapped rather than left dead: a control with nothing to press is a
        // trap a player may only notice at sea.
        if (Empty(theirs) && previous != T::Count && previous != input) {
            // If row 0 holds Q and row 1 only E, binding row 0 to E leaves row 1 with Q. When
            // `previous` equals `input`, handing it over would recreate the clash just removed.
            theirs.front() = previous;
            outcome.handedOver = NameOf(previous);
        }
    }
    // The row's second input is dropped too, and is not handed to anyone.
    mine.fill(T::Count);
    mine.front() = input;
    outcome.bound = true;
    outcome.source = NameOf(input);
    return outcome;
}

template <class T, std::size_t N>
bool Shares(const std::array<T, N>& a, const std::array<T, N>& b) {
    for (const T input : a) {
        // Unused places are skipped, or two half-empty rows would seem to share T::Count.
        if (input != T::Count && Holds(b, input)) return true;
    }
    return false;
}

}  // namespace

BindingSet BindingSet::Defaults() {
    BindingSet set;
    for (std::size_t i = 0; i < kControlRowCount; ++i) set.ResetRow(i);
    return set;
}

RebindOutcome BindingSet::Bind(int row, InputKey key) {
    return BindInput(rows_, row, key, InputDevice::Keyboard);
}

RebindOutcome BindingSet::Bind(int row, PadInput pad) {
    return BindInput(rows_, row, pad, InputDevice::Gamepad);
}

void BindingSet::SetRow(std::size_t index, const RowBinding& binding) {
    if (index < rows_.size()) rows_[index] = binding;
}

bool BindingSet::Conflicts(std::size_t index) const {
    if (index >= rows_.size()) return false;
    const auto definitions = ControlRowDefinitions();
    for (std::size_t other = 0; other < rows_.size(); ++other) {
        if (other == index || definitions[other].row.context != definitions[index].row.context)
            continue;
        if (Shares(rows_[index].keys, rows_[other].keys) ||
            Shares(rows_[index].pads, rows_[other].pads))
            return true;
    }
    return false;
}

void BindingSet::ResetRow(std::size_t index) {
    if (index < rows_.size()) rows_[index] = ControlRowDefinitions()[index].defaults;
}

std::string_view NameOf(InputKey key) {
    return key < InputKey::Count ? kKeyNames[IndexOf(key)] : std::string_view{};
}

std::string_view NameOf(PadInput pad) {
    return pad < PadInput::Count ? kPadNames[IndexOf(pad)] : std::string_view{};
}
