// DataFile and DataField of platform/data_file.h: the designer's files, read
// from the content folder with comments allowed and lines kept.
#include "platform/data_file.h"

#include "engine/core/resources_content.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

// %g keeps six significant digits, so 0.25 reads "0.25" in a message and 1234567 reads
// "1.23457e+06".
std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

// A missing member has no line of its own, so its problem points at the nearest enclosing value
// that has one.
int DataField::line() const {
    const int own = value_.line();
    return own > 0 ? own : parentLine_;
}

bool DataField::Present() const {
    if (exists()) return true;
    Problem("missing");
    return false;
}

// Looking up an absent member notes nothing yet; the problem is recorded when the field is read.
// Paths grow with each step: "wave" then "count" gives "wave.count", and the empty path of the top
// adds no leading dot.
DataField DataField::operator[](std::string_view name) const {
    const std::string member = path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    return DataField(file_, value_[name], member, line());
}

// Every failure returns `least`, even a value that is too big: with limits 1 and 10, a 12 is noted
// and read as 1, not clamped to 10.
float DataField::Number(float least, float most) const {
    if (!Present()) return least;
    const auto number = value_.AsNumber();
    if (!number) {
        Problem("expected a number");
        return least;
    }
    if (*number < least) {
        Problem(NumberText(*number) + " is below the least, " + NumberText(least));
        return least;
    }
    if (*number > most) {
        Problem(NumberText(*number) + " is above the most, " + NumberText(most));
        return least;
    }
    return static_cast<float>(*number);
}

int DataField::Integer(int least, int most) const {
    if (!Present()) return least;
    const auto number = value_.AsInt();
    if (!number) {
        Problem("expected a whole number");
        return least;
    }
    // The limits are checked on the wide integer before the cast, so 5000000000 is reported as too
    // large instead of wrapping into an int that might pass.
    if (*number < least) {
        Problem(std::to_string(*number) + " is below the least, " + std::to_string(least));
        return least;
    }
    if (*number > most) {
        Problem(std::to_string(*number) + " is above the most, " + std::to_string(most));
        return least;
    }
    return static_cast<int>(*number);
}

std::string DataField::Text() const {
    if (!Present()) return {};
    auto text = value_.AsString();
    if (!text) {
        Problem("expected a text in double quotes");
        return {};
    }
    return std::move(*text);
}

// A list of the wrong length gives no elements at all, never a shortened list, so callers must
// cope with an empty result even when `least` is above zero.
std::vector<DataField> DataField::Elements(std::size_t least, std::size_t most) const {
    std::vector<DataField> elements;
    if (!Present()) return elements;
    if (!value_.isArray()) {
        Problem("expected a list in [ ]");
        return elements;
    }
    if (value_.size() < least) {
        Problem("has " + std::to_string(value_.size()) + " entries, fewer than the least, " +
                std::to_string(least));
        return elements;
    }
    if (value_.size() > most) {
        Problem("has " + std::to_string(value_.size()) + " entries, more than the most, " +
                std::to_string(most));
        return elements;
    }
    for (std::size_t i = 0; i < value_.size(); ++i) {
        // Elements are numbered from 0 in messages, as in "waves[0]", and fall back to the list's
        // line.
        elements.push_back(
            DataField(file_, value_.at(i), path_ + "[" + std::to_string(i) + "]", line()));
    }
    return elements;
}

void DataField::Problem(std::string_view message) const {
    file_->Note(line(), path_.empty() ? "(top)" : path_, message);
}

DataFile::DataFile(std::string shownAs, std::string_view text)
    : shownAs_(std::move(shownAs)), document_(JsonDocument::ParseData(text)) {
    if (!document_.ok()) Note(0, "(file)", document_.error());
}

std::unique_ptr<DataFile> DataFile::FromText(std::string shownAs, std::string_view text) {
    return std::unique_ptr<DataFile>(new DataFile(std::move(shownAs), text));
}

// Never returns null: a file that cannot be opened comes back as a DataFile holding that problem.
// An empty file does open, so it goes on to the parser.
std::unique_ptr<DataFile> DataFile::Read(std::string_view name) {
    std::filesystem::path file = ContentDirectory() / "data" / std::string(name);
    // Appended rather than set as the extension, so a name such as "v1.2" keeps its ".2".
    file += ".json";
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in || in.bad()) {
        auto unread = std::unique_ptr<DataFile>(new DataFile(file.string()));
        unread->Note(0, "(file)", "cannot be read");
        return unread;
    }
    return FromText(file.string(), text);
}

std::vector<std::string> DataFile::List(std::string_view folder) {
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path base = ContentDirectory() / "data";
    // With the error code, a folder that cannot be opened gives an empty list instead of throwing.
    for (const auto& entry :
         std::filesystem::directory_iterator(base / std::string(folder), error)) {
        if (entry.path().extension() != ".json" || !entry.is_regular_file(error)) continue;
        // Folder and stem together form a name that Read accepts.
        names.push_back(std::string(folder) + "/" + entry.path().stem().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// The field keeps a pointer to this file, so the file must outlive it and all fields reached from
// it.
DataField DataFile::top() { return DataField(this, document_.root(), "", 1); }

// Builds "shown name:12: wave.count: missing"; a line of 0 means unknown and leaves the number
// out.
void DataFile::Note(int line, std::string_view field, std::string_view message) {
    std::string problem = shownAs_;
    if (line > 0) problem += ":" + std::to_string(line);
    problem += ": ";
    problem += field;
    problem += ": ";
    problem += message;
    problems_.push_back(std::move(problem));
}
