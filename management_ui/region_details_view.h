#pragma once

#include "platform/component.h"

// A list panel about the selected region: its entries are its child objects,
// rebuilt on every selection and never kept between two. Nothing but entries
// may be a child of the panel, since clearing it removes them all.
class RegionDetailsView : public Component {
public:
    // Removes every entry. They leave the panel at once, hidden, and are
    // destroyed at the end of the frame, so a list rebuilt in the same frame
    // never shows, or counts, beside them.
    void ClearDetails();

    // Clears the panel whenever the selection goes.
    void Start() override;

protected:
    RegionDetailsView() = default;
};
