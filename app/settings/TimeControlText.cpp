/*
 * Turns a TimeControlValues into one comma-separated line and back. Both directions walk kNumbers,
 * so its order is the order of the stored text, and a change to it changes the meaning of texts
 * already saved. Reading goes through ReadNumber field by field and gives either a complete set of
 * values or nothing.
 */
#include "app/settings/TimeControlText.h"

#include <array>

namespace quendric {

namespace {

// The Time Control dialog takes numbers from 0 to this.
constexpr int kLargestNumber = 1000000;

using NumberField = int TimeControlValues::*;

// In the order of the text, after the mode and before infinite.
constexpr std::array<NumberField, 10> kNumbers = {
    &TimeControlValues::moves,      &TimeControlValues::minutes,          &TimeControlValues::baseMinutes,
    &TimeControlValues::incrementSeconds, &TimeControlValues::exactSeconds, &TimeControlValues::wtime,
    &TimeControlValues::btime,      &TimeControlValues::winc,             &TimeControlValues::binc,
    &TimeControlValues::movetime,
};

std::optional<int> ReadNumber(const std::string& field) {
    // Seven digits are enough for 1000000 and keep the sum below within an int: the largest it can
    // reach is 9999999. An empty field, as in "1,,5", is refused here.
    if (field.empty() || field.size() > 7) return std::nullopt;
    int number = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number > kLargestNumber) return std::nullopt;
    return number;
}

}  // namespace

std::string TimeControlText(const TimeControlValues& values) {
    std::string text = std::to_string(values.mode);
    for (NumberField field : kNumbers) text += "," + std::to_string(values.*field);
    return text + (values.infinite ? ",1" : ",0");
}

std::optional<TimeControlValues> ReadTimeControlText(const std::string& text) {
    std::array<int, kNumbers.size() + 2> numbers{};
    std::size_t count = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        const std::optional<int> number = ReadNumber(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        // The count is tested before the store, so a thirteenth field ends the reading instead of
        // landing past the array.
        if (!number || count == numbers.size()) return std::nullopt;
        numbers[count++] = *number;
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    if (count != numbers.size()) return std::nullopt;
    const int mode = numbers.front();
    const int infinite = numbers.back();
    if (mode < TimeControlValues::kConventional || mode > TimeControlValues::kIncremental || infinite > 1) return std::nullopt;
    TimeControlValues values;
    values.mode = mode;
    // The mode sits in numbers[0], hence the shift by one: moves comes from numbers[1] and
    // movetime from numbers[10].
    for (std::size_t i = 0; i < kNumbers.size(); ++i) values.*kNumbers[i] = numbers[i + 1];
    values.infinite = infinite == 1;
    return values;
}

}  // namespace quendric
