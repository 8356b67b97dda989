#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

#include <string>
#include <utility>
#include <vector>

// The body of a message that tells what happened: its language text holds
// placeholders such as "{land}" and "{gems}", filled in with the values of the
// moment. The label's LocalizedText writes the bare language text when the
// message first shows, so the values are filled in again in the frame that
// follows any such rewrite, before it is drawn.
class MessageBody : public Component {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    Ref<Text> body;

    // Keeps `values` and fills them into the body at once, in place of any
    // filled in before.
    void Fill(Values values);
    void Update() override;

    // `text` with every "{name}" of `values` replaced by its value.
    static std::string FillIn(std::string text, const Values& values);

private:
    Values values_;
};
