/*
 * Tests atomic whole-file writes, whole-file reads, errors that name the path, and the
 * little-endian `ByteWriter`/`ByteReader` pair. Each file test uses a fresh folder and counts its
 * entries afterwards to show that no temporary file is left behind.
 */
#include "common/ByteIO.h"
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(FileIO, AtomicWriteReplacesWholeFileAndLeavesNoTemporary)
{
    const fs::path dir = qx::test::FreshTestFolder("qx_common_atomic_");
    const fs::path file = dir / "a.bin";
    // The longer first text followed by a shorter one shows the file is replaced whole; an
    // in-place overwrite would leave the old tail.
    qx::WriteFileAtomically(file, std::string_view("first version, longer"));
    qx::WriteFileAtomically(file, std::string_view("second"));
    const auto bytes = qx::ReadWholeFile(file);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(FileIO, UncommittedWriterKeepsOldFile)
{
    const fs::path dir = qx::test::FreshTestFolder("qx_common_uncommitted_");
    const fs::path file = dir / "keep.txt";
    qx::WriteFileAtomically(file, std::string_view("old"));
    {
        // The writer is destroyed without being committed, so the old bytes stay and its temporary
        // file is gone.
        qx::AtomicFileWriter writer(file);
        const std::uint8_t partial[] = {'n', 'e'};
        writer.Write(partial);
    }
    const auto bytes = qx::ReadWholeFile(file);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(FileIO, MissingFilesAndFoldersAreNamedInTheError)
{
    const fs::path dir = qx::test::FreshTestFolder("qx_common_missing_");
    try {
        qx::ReadWholeFile(dir / "nothing.bin");
        FAIL();
    } catch (const qx::QuiltixError& e) {
        EXPECT_EQ(std::string(e.what()), "The file \"" + (dir / "nothing.bin").string() +
                                             "\" cannot be opened for reading.");
    }
    // Missing parent folders are not created; the write throws.
    EXPECT_THROW(qx::WriteFileAtomically(dir / "no" / "such" / "x.bin", std::string_view("x")),
                 qx::QuiltixError);
}

TEST(ByteIO, RoundTripIsLittleEndianAndOverrunIsFlagged)
{
    qx::ByteWriter w;
    w.I32(-2);
    w.U16(0x1234);
    w.Bool(true);
    w.F64(0.5);
    // 4 + 2 + 1 + 8 = 15 bytes. Byte 0 is 0xFE, the low byte of -2, and byte 4 is 0x34, the low
    // byte of the `U16`, both first in little-endian order.
    ASSERT_EQ(w.Size(), 15u);
    EXPECT_EQ(w.Data()[0], 0xFE);
    EXPECT_EQ(w.Data()[4], 0x34);
    qx::ByteReader r(w.Data());
    EXPECT_EQ(r.I32(), -2);
    EXPECT_EQ(r.U16(), 0x1234);
    EXPECT_TRUE(r.Bool());
    EXPECT_EQ(r.F64(), 0.5);
    EXPECT_FALSE(r.Overrun());
    // Reading past the end yields 0 and sets `Overrun` instead of throwing.
    EXPECT_EQ(r.I32(), 0);
    EXPECT_TRUE(r.Overrun());
}
