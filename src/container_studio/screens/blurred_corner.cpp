#include "src/container_studio/screens/blurred_corner.h"

#include <algorithm>
#include <cmath>

std::vector<float> gaussianKernel(double sigma)
{
    const int reach = std::max(1, int(std::ceil(3 * sigma)));
    std::vector<float> kernel(std::size_t(2 * reach + 1));
    double sum = 0;
    for (int i = -reach; i <= reach; ++i) {
        const double w = std::exp(-(i * i) / (2 * sigma * sigma));
        kernel[std::size_t(i + reach)] = float(w);
        sum += w;
    }
    for (float& w : kernel) w = float(w / sum);
    return kernel;
}

double cornerPieceArea(double r, double x0, double x1, double y0, double y1)
{
    x0 = std::max(x0, 0.0);
    x1 = std::min(x1, r);
    y0 = std::max(y0, 0.0);
    y1 = std::min(y1, r);
    if (!(x1 > x0 && y1 > y0)) return 0;
    // The piece's row at y reaches from 0 to edge(y); the arc is symmetric, so edge is its own inverse.
    const auto edge = [r](double t) { return r - std::sqrt(std::max(0.0, r * r - (r - t) * (r - t))); };
    // The integral of the quarter circle's height sqrt(r² - t²) from 0 to t.
    const auto disc = [r](double t) {
        t = std::clamp(t, 0.0, r);
        return 0.5 * (t * std::sqrt(std::max(0.0, r * r - t * t)) + r * r * std::asin(t / r));
    };
    const double full = edge(x1);  // above it the rows reach past x1
    const double none = edge(x0);  // below it they stop short of x0
    double area = (x1 - x0) * std::max(0.0, std::min(y1, full) - y0);
    const double p = std::max(y0, full), q = std::min(y1, none);
    if (q > p) area += (r - x0) * (q - p) - (disc(r - p) - disc(r - q));
    return std::max(0.0, area);
}

void BlurredCorner::compute(double radius, double sigma)
{
    radius_ = radius;
    sigma_ = sigma;
    size_ = 0;
    values_.clear();
    if (!(radius > 0 && sigma > 0)) return;

    const double cell = sigma / cellsPerSigma;
    cell_ = cell;
    // The cells' own coverage smears the piece by a cell where a device pixel's smears the rectangle by a pixel:
    // the kernel makes up the difference, so both add up to the same blur.
    const std::vector<float> kernel = gaussianKernel(std::sqrt(sigma * sigma + (1 - cell * cell) / 12) / cell);
    const int reach = int(kernel.size() / 2);
    margin_ = reach + 2;
    const int m = margin_;
    size_ = 2 * m + int(std::ceil(radius / cell)) + 1;
    const int size = size_;

    // sums[t + reach + 1] is kernel[-reach] + ... + kernel[t].
    std::vector<float> sums(kernel.size() + 1, 0.0f);
    double running = 0;
    for (std::size_t i = 0; i < kernel.size(); ++i) sums[i + 1] = float(running += kernel[i]);
    const auto upTo = [&sums, reach](int t) { return sums[std::size_t(std::clamp(t, -reach - 1, reach) + reach + 1)]; };

    // Each row of cells that the piece covers, blurred along the row: cell row j spans
    // [(j - m - 1/2) cell, (j - m + 1/2) cell] from the corner's point.
    const int firstRow = m;
    int lastRow = m;
    while ((lastRow - m - 0.5) * cell < radius) ++lastRow;
    std::vector<float> across(std::size_t(lastRow - firstRow) * std::size_t(size), 0.0f);
    const auto edge = [radius](double t) {
        return radius - std::sqrt(std::max(0.0, radius * radius - (radius - t) * (radius - t)));
    };
    for (int j = firstRow; j < lastRow; ++j) {
        const double y0 = std::max(0.0, (j - m - 0.5) * cell), y1 = std::min(radius, (j - m + 0.5) * cell);
        if (!(y1 > y0)) continue;
        float* out = across.data() + std::size_t(j - firstRow) * std::size_t(size);
        // Cells whose right edge lies short of the arc's lowest point in the row are covered for the row's whole
        // height: one run, blurred as the difference of two running sums.
        const double reachedEverywhere = edge(y1), reachedSomewhere = edge(y0);
        int runEnd = m + 1;
        while ((runEnd - m + 0.5) * cell <= reachedEverywhere) ++runEnd;
        if (runEnd > m + 1) {
            const float height = float((y1 - y0) / cell);
            for (int x = std::max(0, m + 1 - reach); x < std::min(size, runEnd + reach); ++x)
                out[x] += height * (upTo(x - m - 1) - upTo(x - runEnd));
        }
        // The rest: the cell on the corner's edge and those the arc crosses.
        const auto spread = [&](int i) {
            const float c =
                float(cornerPieceArea(radius, (i - m - 0.5) * cell, (i - m + 0.5) * cell, y0, y1) / (cell * cell));
            if (c > 0)
                for (int t = -reach; t <= reach; ++t) out[i + t] += c * kernel[std::size_t(t + reach)];
        };
        spread(m);
        for (int i = std::max(runEnd, m + 1); (i - m - 0.5) * cell < reachedSomewhere; ++i) spread(i);
    }

    // Then down the columns, for the cells on and above the diagonal only, and mirrored.
    values_.assign(std::size_t(size) * std::size_t(size), 0.0f);
    for (int y = 0; y < size; ++y) {
        float* dst = values_.data() + std::size_t(y) * std::size_t(size);
        for (int j = std::max(firstRow, y - reach); j < std::min(lastRow, y + reach + 1); ++j) {
            const float w = kernel[std::size_t(j - y + reach)];
            const float* src = across.data() + std::size_t(j - firstRow) * std::size_t(size);
            for (int x = y; x < size; ++x) dst[x] += src[x] * w;
        }
    }
    for (int y = 0; y < size; ++y)
        for (int x = y + 1; x < size; ++x)
            values_[std::size_t(x) * std::size_t(size) + std::size_t(y)] =
                values_[std::size_t(y) * std::size_t(size) + std::size_t(x)];
}

bool BlurredCorner::row(double v, std::vector<float>& out) const
{
    if (size_ == 0) return false;
    const double q = v / cell_ + margin_;
    if (!(q >= 0 && q < size_ - 1)) return false;
    const int q0 = int(q);
    const float w = float(q - q0);
    const float* upper = values_.data() + std::size_t(q0) * std::size_t(size_);
    const float* lower = upper + size_;
    out.resize(std::size_t(size_));
    for (int p = 0; p < size_; ++p) out[std::size_t(p)] = upper[p] + (lower[p] - upper[p]) * w;
    return true;
}
