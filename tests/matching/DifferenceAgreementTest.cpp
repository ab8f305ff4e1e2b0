/*
 * Checks each fast difference routine against its plain reference on seeded random features,
 * flags, weights and curve tables. The fixture draws every input from one generator, so the test
 * bodies consume its numbers in a fixed order. The first test covers MatchPercent, TCellMatcher's
 * Unshifted, GridDifference and MatchCurve. The second reuses one matcher built per cell, with raw
 * and prepared photos. The third sets a batch call over 300 prepared photos against single calls,
 * and each matcher must reject a photo prepared for the other colour mode.
 */
#include "matching/CellMatcher.h"
#include "matching/DifferenceMeasures.h"
#include "matching/DifferenceReference.h"

#include "MatchingFixture.h"

#include <gtest/gtest.h>

using qx::TTileFeature;

namespace {

// The fast measures against the plain ones on random pairs: full-range
// bytes (shifts that clip), tiny ranges (many ties between arrangements),
// every flag combination and several kinds of weights.
class DifferenceAgreement : public ::testing::Test {
protected:
    // A fixed seed makes every run draw the same pairs, so the pair number in a failure message
    // finds the same inputs again.
    std::mt19937 rng_{2024};

    TTileFeature Feature(int pair)
    {
        // The photo and the cell of one pair are drawn with the same pair number, so both take the
        // narrow 0..3 range or both take the full one.
        return RandomFeature(rng_, pair % 3 == 0 ? 3u : 255u);
    }

    qx::TWeightVector WeightsOfKind(int kind)
    {
        qx::TWeightVector w;
        std::uniform_int_distribution<int> grey(0, 255);
        std::uniform_real_distribution<float> any(0.0f, 1.0f);
        for (float& x : w) {
            // Kind 0 weighs nothing and kind 1 weighs every block fully. Kind 2 uses steps of
            // 1/255, and any other kind gives each block 1 or a random value in [0,1), each about
            // half the time.
            switch (kind) {
            case 0:
                x = 0.0f;
                break;
            case 1:
                x = 1.0f;
                break;
            case 2:
                x = static_cast<float>(grey(rng_)) / 255.0f;
                break;
            default:
                x = grey(rng_) % 2 == 0 ? 1.0f : any(rng_);
            }
        }
        return w;
    }

    qx::TCurveTable RandomTable()
    {
        // Each entry is independent in 0..255, so the references are matched on curves of no
        // particular shape.
        std::uniform_int_distribution<int> value(0, 255);
        qx::TCurveTable t;
        for (auto& e : t)
            e = value(rng_);
        return t;
    }
};

TEST_F(DifferenceAgreement, FastMeasuresEqualThePlainOnes)
{
    std::uniform_int_distribution<int> percent(0, 100);
    // Each pair runs 8 flag combinations and, per combination, 4 weight kinds, drawing fresh
    // weights each time.
    for (int pair = 0; pair < 2000; ++pair) {
        const TTileFeature photo = Feature(pair);
        const TTileFeature cell = Feature(pair);
        const qx::TCurveTable table = RandomTable();
        // Now and then a percent far above 100, whose shifts clip every block.
        const int q = pair % 10 == 0 ? 700 : percent(rng_);
        // Bit 0 is mono, bit 1 horizontal and bit 2 vertical mirroring, so 0..7 covers every
        // combination once.
        for (int flags = 0; flags < 8; ++flags) {
            const bool mono = (flags & 1) != 0;
            const bool horz = (flags & 2) != 0;
            const bool vert = (flags & 4) != 0;
            ASSERT_EQ(qx::MatchPercent(photo, cell, q, mono, horz, vert),
                      qx::ReferenceMatchPercent(photo, cell, q, mono, horz, vert))
                << "pair " << pair << " flags " << flags;
            // Unshifted must equal the reference at percent 0.
            ASSERT_EQ(qx::TCellMatcher::ForOnePhoto(photo, mono, horz, vert).Unshifted(cell),
                      qx::ReferenceMatchPercent(photo, cell, 0, mono, horz, vert))
                << "pair " << pair << " flags " << flags;
            // GridDifference takes vert before mono and horz, unlike MatchPercent.
            ASSERT_EQ(qx::GridDifference(photo, cell, vert, mono, horz),
                      qx::ReferenceGridDifference(photo, cell, vert, mono, horz))
                << "pair " << pair << " flags " << flags;
            for (int kind = 0; kind < 4; ++kind) {
                const qx::TWeightVector w = WeightsOfKind(kind);
                ASSERT_EQ(qx::MatchCurve(photo, cell, vert, table, w, mono, horz),
                          qx::ReferenceMatchCurve(photo, cell, vert, table, w, mono, horz))
                    << "pair " << pair << " flags " << flags << " weights " << kind;
            }
        }
    }
}

TEST_F(DifferenceAgreement, OneMatcherServesManyPhotos)
{
    const TTileFeature cell = Feature(1);
    const qx::TWeightVector w = WeightsOfKind(2);
    const qx::TCurveTable table = RandomTable();
    // Both matchers allow both mirrors and share the cell and weights, differing only in mono.
    const qx::TCellMatcher matcher(cell, false, true, true, w);
    const qx::TCellMatcher mono(cell, true, true, true, w);
    for (int n = 0; n < 500; ++n) {
        const TTileFeature photo = Feature(n);
        ASSERT_EQ(matcher.Curve(photo, table), qx::ReferenceMatchCurve(photo, cell, true, table, w, false, true));
        ASSERT_EQ(matcher.Percent(photo, 40), qx::ReferenceMatchPercent(photo, cell, 40, false, true, true));
        // Photos laid out once for many cells, as the second pass does.
        ASSERT_EQ(matcher.Curve(qx::PreparePhoto(photo, false), table),
                  qx::ReferenceMatchCurve(photo, cell, true, table, w, false, true));
        ASSERT_EQ(mono.Curve(qx::PreparePhoto(photo, true), table),
                  qx::ReferenceMatchCurve(photo, cell, true, table, w, true, true));
    }
    // A mono matcher given a photo prepared in colour throws rather than compare mismatched
    // layouts.
    EXPECT_THROW(mono.Curve(qx::PreparePhoto(cell, false), table), std::logic_error);
}

// Many photos in one call, past a chunk's length, give what each gives on
// its own, for every arrangement rule and both kinds of weights.
TEST_F(DifferenceAgreement, ManyPhotosAtOnceEqualOneByOne)
{
    const TTileFeature cell = Feature(2);
    const qx::TCurveTable table = RandomTable();
    for (const bool mono : {false, true}) {
        std::vector<qx::TPreparedPhoto> photos;
        for (int n = 0; n < 300; ++n)
            photos.push_back(qx::PreparePhoto(Feature(n), mono));
        for (int kind : {1, 2})
            for (int flags = 0; flags < 4; ++flags) {
                // Only bits 0 and 1 are used here, horizontal and vertical; mono comes from the
                // outer loop.
                const qx::TCellMatcher matcher(cell, mono, (flags & 1) != 0, (flags & 2) != 0, WeightsOfKind(kind));
                std::vector<qx::TMatchResult> results(photos.size());
                // Results is sized to the photo count first, and entry i must match photo i's
                // single call.
                matcher.Curve(photos, table, results);
                for (std::size_t i = 0; i < photos.size(); ++i)
                    ASSERT_EQ(results[i], matcher.Curve(photos[i], table))
                        << "photo " << i << ", weights " << kind << ", flags " << flags << ", mono " << mono;
            }
    }
    const qx::TCellMatcher mono(cell, true, false, false, WeightsOfKind(1));
    std::vector<qx::TPreparedPhoto> colour{qx::PreparePhoto(cell, false)};
    std::vector<qx::TMatchResult> result(1);
    // The batch call keeps the same colour-mode check as the single one.
    EXPECT_THROW(mono.Curve(colour, table, result), std::logic_error);
}

} // namespace
