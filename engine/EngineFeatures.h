#pragma once

// Reading the "feature" lines a WinBoard 2 engine sends.

#include <string>
#include <utility>
#include <vector>

namespace quendric {

using FeatureValue = std::pair<std::string, std::string>;

// The name=value pairs of one feature line after the word "feature", in order (name="quoted
// value" without its quotes).
std::vector<FeatureValue> ReadFeatureValues(const std::string& line);

// The value of a feature (key=value or key="quoted value") in the latest line that names it;
// false when no line does.
bool FindFeature(const std::vector<std::string>& lines, const std::string& key, std::string& value);
// A feature whose value is 1.
bool HasFeature(const std::vector<std::string>& lines, const std::string& key);

// The digit right after " name=" in the first line holding " name"; 0 when there is none.
int NameFeature(const std::vector<std::string>& lines);
// The text between the double quotes after "myname=" in the last line holding "myname"; empty
// when the closing quote is missing.
std::string MyNameFeature(const std::vector<std::string>& lines);

}  // namespace quendric
