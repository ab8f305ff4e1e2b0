#pragma once

#include "imaging/TBitmap32.h"
#include "library/TileFeature.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

// Features of small made-up landscapes: a sky and a ground colour meeting
// at a tilted horizon, a light falling off from one side, and a few soft
// blobs, so neighbouring blocks are alike and photos differ mostly in
// their broad layout and colours, as real ones do.
inline qx::TTileFeature NaturalFeature(std::mt19937& rng)
{
    constexpr int kSide = 32;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> level(0, 255);
    const double sky[3] = {double(level(rng)), double(level(rng)), double(level(rng))};
    const double ground[3] = {double(level(rng)) * 0.7, double(level(rng)) * 0.7, double(level(rng)) * 0.5};
    const double horizon = 0.2 + 0.6 * unit(rng);
    const double tilt = (unit(rng) - 0.5) * 0.6;
    const double lightX = unit(rng) - 0.5;
    const double lightY = unit(rng) - 0.5;
    struct TBlob {
        double X, Y, Radius, Strength;
    };
    std::vector<TBlob> blobs(static_cast<std::size_t>(rng() % 4));
    for (TBlob& b : blobs)
        b = TBlob{unit(rng), unit(rng), 0.05 + 0.2 * unit(rng), (unit(rng) - 0.5) * 200.0};
    qx::TBitmap32 picture(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double u = (x + 0.5) / kSide;
            const double v = (y + 0.5) / kSide;
            const double* base = v < horizon + tilt * (u - 0.5) ? sky : ground;
            double shade = 1.0 + 0.5 * (lightX * (u - 0.5) + lightY * (v - 0.5));
            double extra = 0.0;
            for (const TBlob& b : blobs) {
                const double d2 = ((u - b.X) * (u - b.X) + (v - b.Y) * (v - b.Y)) / (b.Radius * b.Radius);
                extra += b.Strength * std::exp(-d2);
            }
            auto channel = [&](int c) {
                return static_cast<unsigned>(std::clamp(base[c] * shade + extra, 0.0, 255.0));
            };
            picture.SetPixel(x, y, qx::Color32(channel(2), channel(1), channel(0)));
        }
    return qx::ComputeTileFeature(picture);
}

inline std::vector<qx::TTileFeature> NaturalFeatures(int count, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<qx::TTileFeature> features;
    features.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        features.push_back(NaturalFeature(rng));
    return features;
}
