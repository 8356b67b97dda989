#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The body of a message that tells what happened: its language text holds
// placeholders such as "{land}" and "{gems}", filled in with the values of the
// moment. The label's LocalizedText writes the bare language text when the
// message first shows, so the values are filled in again in the frame that
// follows any such rewrite, before it is drawn.
class MessageBody : public Component {
public:
    // A placeholder's name (without its braces) and what goes in its place.
    using Value = std::pair<std::string_view, std::string_view>;
    using Values = std::initializer_list<Value>;

    Ref<Text> body;

    // Keeps copies of `values` and fills them into the body at once, in place
    // of any filled in before. A running operation's time left is filled in
    // every frame, so once the message has held values this long the copies and
    // the filled text reuse their storage.
    void Fill(Values values);
    void Update() override;

    // `text` filled with `values` as TextFill fills it (frontend/text_fill.h).
    static std::string FillIn(std::string_view text, Values values);

private:
    std::vector<std::pair<std::string, std::string>> values_;
    std::string filled_;  // the body's next text, swapped in so both buffers stay
    std::string shown_;   // the text last filled in, to tell it from a rewrite
};
