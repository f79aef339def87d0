/*
 * Treats an alignment's number as a position in a three-by-three grid read row by row, from which
 * both its name and its coordinates follow.
 */
#include "src/container_studio/container_gradient.h"

#include <algorithm>

QString ContainerGradient::alignmentName(Alignment alignment)
{
    static const char* const names[alignmentCount] = {"topLeft",    "topCenter",    "topRight",
                                                      "centerLeft", "center",       "centerRight",
                                                      "bottomLeft", "bottomCenter", "bottomRight"};
    // A number outside the enum is pulled to the nearest end: 12 gives bottomRight.
    const int i = std::clamp(int(alignment), 0, alignmentCount - 1);
    return QString::fromLatin1(names[i]);
}

QPointF ContainerGradient::alignmentPoint(Alignment alignment)
{
    const int i = std::clamp(int(alignment), 0, alignmentCount - 1);
    // centerRight is 5, so x = 5 % 3 - 1 = 1 and y = 5 / 3 - 1 = 0.
    return {double(i % 3 - 1), double(i / 3 - 1)};
}

std::vector<ContainerGradient::Stop> ContainerGradient::sortedStops() const
{
    std::vector<Stop> sorted = stops;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Stop& a, const Stop& b) { return a.position < b.position; });
    return sorted;
}
