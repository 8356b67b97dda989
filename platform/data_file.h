#pragma once

#include "platform/json.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The files a designer edits under the content folder's data/: JSON with
// comments. Reading a field checks it (present, of its type, in its range)
// and notes every problem with the file, the line and the field, as
// "data/oceans/ocean_1.json:12: pods[1].whales: 0 is below the least, 1",
// so one read of the data shows the designer every mistake at once.

class DataFile;

// A member or element of a data file, named by its path from the file's top
// ("pods[1].whales"). Valid while its file lives.
class DataField {
public:
    static constexpr std::size_t kAny = static_cast<std::size_t>(-1);

    bool exists() const { return value_.exists(); }
    const std::string& path() const { return path_; }
    // The line the field is on, or its object's when the field is missing.
    int line() const;

    // A member of this object; reading it reports it when it is missing.
    DataField operator[](std::string_view name) const;
    // The number, or `least` (reported) when it is missing, no number, or
    // outside least..most.
    float Number(float least, float most) const;
    // As Number, for whole numbers.
    int Integer(int least, int most) const;
    // The text, or empty (reported) when it is missing or no text.
    std::string Text() const;
    // The elements of this array, or none (reported) when it is missing, no
    // array, or of fewer than `least` or more than `most` elements.
    std::vector<DataField> Elements(std::size_t least = 0, std::size_t most = kAny) const;
    // Notes a problem at this field: what is wrong, in a designer's words.
    void Problem(std::string_view message) const;

private:
    friend class DataFile;
    DataField(DataFile* file, JsonValue value, std::string path, int parentLine)
        : file_(file), value_(value), path_(std::move(path)), parentLine_(parentLine) {}
    bool Present() const;

    DataFile* file_;
    JsonValue value_;
    std::string path_;
    int parentLine_;
};

class DataFile {
public:
    // The names of the data files in data/`folder` ("oceans/ocean_1", ...),
    // in the order of their file names; none when the folder is absent.
    static std::vector<std::string> List(std::string_view folder);
    // Reads data/`name`.json of the content folder. A file that cannot be read
    // or is no JSON is noted as a problem and has an absent top.
    static std::unique_ptr<DataFile> Read(std::string_view name);
    // `text` as if it had been read from the file `shownAs`.
    static std::unique_ptr<DataFile> FromText(std::string shownAs, std::string_view text);

    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // The file's name as problems show it.
    const std::string& shownAs() const { return shownAs_; }
    DataField top();
    // Every problem noted so far, in the order found.
    const std::vector<std::string>& problems() const { return problems_; }
    void Note(int line, std::string_view field, std::string_view message);

private:
    explicit DataFile(std::string shownAs) : shownAs_(std::move(shownAs)) {}
    DataFile(std::string shownAs, std::string_view text);

    std::string shownAs_;
    JsonDocument document_;
    std::vector<std::string> problems_;
};
