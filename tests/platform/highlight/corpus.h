#pragma once

#include <string>
#include <vector>

#include "platform/highlight/scope.h"

namespace highlight_corpus {

struct Sample {
    std::string name;
    highlight::Language language;
    std::string text;  // valid UTF-8
};

// Hand-written texts plus seeded random ones: JSON documents (valid and broken), Dart in the shapes the class
// generator and the container template write, hand-written Dart, and random "token soup" in both languages that
// puts quotes, comment markers, line ends and interpolations in every order.
std::vector<Sample> jsonSamples();
std::vector<Sample> dartSamples();

// A Dart class in the shape the data class generator writes, before formatting.
std::string generatedClass(const std::string& name, int variant);

std::string containerCode(double height, double width, double radius, double blur, double spread, double dx, double dy);

}  // namespace highlight_corpus
