#pragma once

#include "engine/input/control_rows.h"
#include "platform/input.h"

#include <array>
#include <cstddef>

// The bindings in force: for each row of the control table, the keys and pad
// inputs that drive it. A value, compared and copied whole, so the options can
// tell whether it changed and save it. Within one context no input drives two
// rows; the same input may drive a row in each context.
class BindingSet {
public:
    static BindingSet Defaults();

    const RowBinding& row(std::size_t index) const { return rows_[index]; }
    // Binds `row` to that input alone, taking it from the other rows of its
    // context (see Input::ListenForBinding). A row out of range changes nothing.
    RebindOutcome Bind(int row, InputKey key);
    RebindOutcome Bind(int row, PadInput pad);
    // Replaces one row whole, as read from a file, whatever the others hold.
    void SetRow(std::size_t index, const RowBinding& binding);
    // Whether another row of the row's context has one of its inputs.
    bool Conflicts(std::size_t index) const;
    void ResetRow(std::size_t index);

    bool operator==(const BindingSet&) const = default;

private:
    std::array<RowBinding, kControlRowCount> rows_{};
};

// The language key (or letter) a key or pad input is shown by.
std::string_view NameOf(InputKey key);
std::string_view NameOf(PadInput pad);
