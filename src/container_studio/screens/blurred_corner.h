#pragma once

#include <vector>

// The piece that a circular corner of radius r cuts from a rectangle's corner (the square [0, r]² less the quarter
// disc centred at (r, r), the rectangle reaching right and down from the origin), blurred by a Gaussian of sigma
// over one device pixel's coverage, as the closed form of the plain rectangle is. Lengths in device pixels.
//
// The piece is kept on square cells a fixed fraction of sigma wide, so its cost does not grow with sigma, and read
// between them: blurred that much it is smooth enough for a linear reading to stay within a level. The shape's
// coverage of each cell is worked out exactly, each row of it blurred in closed form from the kernel's running
// sum, and the columns blurred for one half only: the piece is symmetric about its diagonal.
class BlurredCorner final {
public:
    void compute(double radius, double sigma);

    double radius() const { return radius_; }
    double sigma() const { return sigma_; }
    bool isEmpty() const { return size_ == 0; }

    // The piece's blur along the row v from the corner's point, at every cell; false when the row misses it.
    bool row(double v, std::vector<float>& out) const;
    // Where u from the corner's point falls between the cells of a row: the cell before it and the share of the
    // next one; false when it misses the piece.
    bool column(double u, int& index, float& weight) const
    {
        const double p = u / cell_ + margin_;
        if (!(p >= 0 && p < size_ - 1)) return false;
        index = int(p);
        weight = float(p - index);
        return true;
    }

    // The blurred value at cell (x, y); the corner's point lies at the centre of cell (margin, margin).
    float at(int x, int y) const { return values_[std::size_t(y) * std::size_t(size_) + std::size_t(x)]; }
    int size() const { return size_; }
    int margin() const { return margin_; }
    double cell() const { return cell_; }

    // Cells per sigma: the kernel spans this many cells either side of its centre three times over.
    static constexpr double cellsPerSigma = 3.5;

private:
    double radius_ = -1;
    double sigma_ = -1;
    int size_ = 0;
    int margin_ = 0;
    double cell_ = 1;
    std::vector<float> values_;  // size_ x size_ cells, rows first
};

// The sampled Gaussian of sigma, summing to one, reaching ceil(3 sigma) cells either side of its centre.
std::vector<float> gaussianKernel(double sigma);

// The area of the piece of the corner of radius r (see BlurredCorner) that lies within [x0, x1] x [y0, y1].
double cornerPieceArea(double r, double x0, double x1, double y0, double y1);
