/*
 * Lists every picture size a HEIF file declares by reading its "meta" box directly, without the
 * decoding library. Boxes splits a byte range into type-and-body pairs, and TFields reads
 * big-endian fields, giving zeros once it runs out. ReadMeta gathers the pitm, iinf, iref, iprp,
 * iloc and idat children into a TMeta. ReadHeifDeclaredSizes then follows item associations to
 * "ispe" properties, and reads grid and overlay descriptors through ItemHead and ComposedSize,
 * giving each size a role from RoleOf. A box cut short makes its own fields read as zero and be
 * dropped, so damage ends reading quietly instead of throwing.
 */
#include "imaging/HeifDeclarations.h"

#include <algorithm>
#include <map>
#include <optional>

namespace qx {

namespace {

using TBytes = std::span<const std::uint8_t>;

// Packs the four characters with the first in the top byte, so the result equals the type word U32
// reads from a box header; code[4] is the literal's terminating zero and is ignored.
constexpr std::uint32_t FourCc(const char (&code)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

// Big-endian fields read in order; a read past the end gives 0 and marks
// the reader failed, so a damaged box ends its own reading.
class TFields {
public:
    explicit TFields(TBytes bytes) : bytes_(bytes) {}

    std::uint64_t Read(unsigned width)
    {
        // Comparing the bytes left against width cannot wrap, because at_ never passes the size; a
        // width above 8 would not fit the 64-bit value. A width of 0 reads nothing, returns 0 and
        // does not fail.
        if (width > 8 || bytes_.size() - at_ < width) {
            failed_ = true;
            // Moving to the end makes every later read fail as well, so all fields after a short
            // one come back as 0.
            at_ = bytes_.size();
            return 0;
        }
        std::uint64_t value = 0;
        for (unsigned i = 0; i < width; ++i)
            value = value << 8 | bytes_[at_ + i];
        at_ += width;
        return value;
    }
    std::uint32_t U8() { return static_cast<std::uint32_t>(Read(1)); }
    std::uint32_t U16() { return static_cast<std::uint32_t>(Read(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Read(4)); }
    // A full box's version; its flags are kept for Flags().
    std::uint32_t Version()
    {
        const std::uint32_t word = U32();
        // A full box header holds the version in its top byte and the flags in the low 24 bits.
        flags_ = word & 0xFFFFFF;
        return word >> 24;
    }
    std::uint32_t Flags() const { return flags_; }
    bool Failed() const { return failed_; }
    TBytes Rest() const { return bytes_.subspan(at_); }

private:
    TBytes bytes_;
    std::size_t at_ = 0;
    std::uint32_t flags_ = 0;
    bool failed_ = false;
};

struct TBox {
    std::uint32_t Type = 0;
    TBytes Body;
};

// The boxes laid one after another in `bytes`, up to the first whose size
// does not fit.
std::vector<TBox> Boxes(TBytes bytes)
{
    std::vector<TBox> boxes;
    std::size_t at = 0;
    // Eight bytes is the smallest header, a 32-bit size plus a 32-bit type.
    while (bytes.size() - at >= 8) {
        TFields header(bytes.subspan(at));
        std::uint64_t size = header.U32();
        const std::uint32_t type = header.U32();
        std::uint64_t headerSize = 8;
        // Size 1 means a 64-bit size follows the type, so the header grows to 16 bytes; size 0
        // means the box runs to the end of the range.
        if (size == 1) {
            size = header.Read(8);
            headerSize = 16;
        } else if (size == 0) {
            size = bytes.size() - at;
        }
        // A size below its own header, such as 4, would make the body length wrap, and a size past
        // the range marks a truncated box; either ends the list.
        if (header.Failed() || size < headerSize || size > bytes.size() - at)
            break;
        boxes.push_back({type, bytes.subspan(at + headerSize, static_cast<std::size_t>(size - headerSize))});
        at += static_cast<std::size_t>(size);
    }
    return boxes;
}

// Only the first box of the type is used; later duplicates are ignored.
std::optional<TBytes> Child(const std::vector<TBox>& boxes, std::uint32_t type)
{
    for (const TBox& box : boxes)
        if (box.Type == type)
            return box.Body;
    return std::nullopt;
}

struct TExtent {
    std::uint64_t Offset = 0;
    std::uint64_t Length = 0; // 0: to the end of the data
};

struct TLocation {
    std::uint32_t Method = 0; // 0 the file, 1 the idat box
    std::vector<TExtent> Extents;
};

struct TMeta {
    std::uint32_t Primary = 0;
    std::map<std::uint32_t, std::uint32_t> Types; // item -> item type
    std::map<std::uint32_t, THeifRole> Roles;
    std::vector<TBox> Properties; // ipco's, numbered from 1
    std::map<std::uint32_t, std::vector<std::uint32_t>> Associations; // item -> property numbers
    std::map<std::uint32_t, TLocation> Locations;
    TBytes ItemData; // idat's body
};

void ReadPrimary(TBytes body, TMeta& meta)
{
    TFields in(body);
    // A version 0 "pitm" holds a 16-bit item id, later versions a 32-bit one.
    meta.Primary = in.Version() == 0 ? in.U16() : in.U32();
}

void ReadItemTypes(TBytes body, TMeta& meta)
{
    TFields in(body);
    const std::uint32_t version = in.Version();
    // Skips the entry count: the entries are read as boxes until the body ends, so a wrong count
    // changes nothing.
    in.Read(version == 0 ? 2 : 4);
    for (const TBox& entry : Boxes(in.Rest())) {
        if (entry.Type != FourCc("infe"))
            continue;
        TFields infe(entry.Body);
        const std::uint32_t infeVersion = infe.Version();
        // Entries below version 2 hold no item type field in this layout, so their items get no
        // type.
        if (infeVersion < 2)
            continue;
        const std::uint32_t item = infeVersion == 2 ? infe.U16() : infe.U32();
        // Skips the protection index that sits between the item id and its type.
        infe.U16();
        const std::uint32_t type = infe.U32();
        if (!infe.Failed())
            meta.Types.emplace(item, type);
    }
}

// The role an item takes from its references; the primary picture's and a
// nearer role outrank a farther one.
void Assign(TMeta& meta, std::uint32_t item, THeifRole role)
{
    // THeifRole's order ranks the roles, a lower enumerator outranking a higher one: an item named
    // both a thumbnail and a grid tile keeps Thumbnail.
    auto [at, added] = meta.Roles.emplace(item, role);
    if (!added && role < at->second)
        at->second = role;
}

void ReadReferences(TBytes body, TMeta& meta)
{
    TFields in(body);
    // The "iref" version sets the width of every item id in its references.
    const unsigned idWidth = in.Version() == 0 ? 2 : 4;
    for (const TBox& reference : Boxes(in.Rest())) {
        TFields refs(reference.Body);
        const std::uint32_t from = static_cast<std::uint32_t>(refs.Read(idWidth));
        const std::uint32_t count = refs.U16();
        // For "thmb" and "auxl" the referring item is the thumbnail or plane; for "dimg" the
        // referenced items are the tiles.
        if (reference.Type == FourCc("thmb"))
            Assign(meta, from, THeifRole::Thumbnail);
        else if (reference.Type == FourCc("auxl"))
            Assign(meta, from, THeifRole::Auxiliary);
        for (std::uint32_t i = 0; i < count && !refs.Failed(); ++i) {
            const std::uint32_t to = static_cast<std::uint32_t>(refs.Read(idWidth));
            if (reference.Type == FourCc("dimg") && !refs.Failed())
                Assign(meta, to, THeifRole::GridTile);
        }
    }
}

void ReadAssociations(TBytes body, TMeta& meta)
{
    TFields in(body);
    const std::uint32_t version = in.Version();
    // Flag bit 0 widens each property index to 15 bits in 16; otherwise it is 7 bits in 8. The top
    // bit is masked off in both cases.
    const bool wideIndex = (in.Flags() & 1) != 0;
    const std::uint32_t count = in.U32();
    for (std::uint32_t i = 0; i < count && !in.Failed(); ++i) {
        const std::uint32_t item = version < 1 ? in.U16() : in.U32();
        const std::uint32_t associations = in.U8();
        // operator[] joins repeated entries for one item into a single list.
        std::vector<std::uint32_t>& numbers = meta.Associations[item];
        for (std::uint32_t a = 0; a < associations && !in.Failed(); ++a)
            numbers.push_back(wideIndex ? in.U16() & 0x7FFF : in.U8() & 0x7F);
    }
}

void ReadProperties(TBytes body, TMeta& meta)
{
    const std::vector<TBox> boxes = Boxes(body);
    if (const auto ipco = Child(boxes, FourCc("ipco")))
        meta.Properties = Boxes(*ipco);
    if (const auto ipma = Child(boxes, FourCc("ipma")))
        ReadAssociations(*ipma, meta);
}

void ReadLocations(TBytes body, TMeta& meta)
{
    TFields in(body);
    const std::uint32_t version = in.Version();
    const std::uint32_t sizes = in.U16();
    // The nibbles of the sizes word give field widths in bytes; only versions 1 and 2 carry an
    // extent index.
    const unsigned offsetSize = sizes >> 12 & 0xF;
    const unsigned lengthSize = sizes >> 8 & 0xF;
    const unsigned baseOffsetSize = sizes >> 4 & 0xF;
    const unsigned indexSize = version == 1 || version == 2 ? sizes & 0xF : 0;
    const std::uint32_t count = version < 2 ? in.U16() : in.U32();
    for (std::uint32_t i = 0; i < count && !in.Failed(); ++i) {
        const std::uint32_t item = version < 2 ? in.U16() : in.U32();
        TLocation location;
        if (version == 1 || version == 2)
            location.Method = in.U16() & 0xF;
        // Skips the data reference index.
        in.U16();
        // A base-offset width of 0 reads nothing, so the base is then 0.
        const std::uint64_t base = in.Read(baseOffsetSize);
        const std::uint32_t extents = in.U16();
        for (std::uint32_t e = 0; e < extents && !in.Failed(); ++e) {
            in.Read(indexSize);
            const std::uint64_t offset = in.Read(offsetSize);
            const std::uint64_t length = in.Read(lengthSize);
            location.Extents.push_back({base + offset, length});
        }
        // A location whose fields ran out is dropped, and emplace keeps the first location of an
        // item listed twice.
        if (!in.Failed())
            meta.Locations.emplace(item, std::move(location));
    }
}

TMeta ReadMeta(TBytes file)
{
    TMeta meta;
    const auto body = Child(Boxes(file), FourCc("meta"));
    if (!body)
        return meta;
    TFields in(*body);
    // "meta" is a full box, so its version and flags come before its children.
    in.Version();
    const std::vector<TBox> boxes = Boxes(in.Rest());
    if (const auto pitm = Child(boxes, FourCc("pitm")))
        ReadPrimary(*pitm, meta);
    if (const auto iinf = Child(boxes, FourCc("iinf")))
        ReadItemTypes(*iinf, meta);
    if (const auto iref = Child(boxes, FourCc("iref")))
        ReadReferences(*iref, meta);
    if (const auto iprp = Child(boxes, FourCc("iprp")))
        ReadProperties(*iprp, meta);
    if (const auto iloc = Child(boxes, FourCc("iloc")))
        ReadLocations(*iloc, meta);
    if (const auto idat = Child(boxes, FourCc("idat")))
        meta.ItemData = *idat;
    return meta;
}

// The first `want` bytes of an item's data, fewer where its extents end.
std::vector<std::uint8_t> ItemHead(const TMeta& meta, TBytes file, std::uint32_t item, std::size_t want)
{
    std::vector<std::uint8_t> head;
    const auto found = meta.Locations.find(item);
    // Only offsets into the file (0) and into idat (1) are followed; any other method gives an
    // empty head.
    if (found == meta.Locations.end() || found->second.Method > 1)
        return head;
    const TBytes source = found->second.Method == 0 ? file : meta.ItemData;
    for (const TExtent& extent : found->second.Extents) {
        // An extent that starts past its source ends the copy, leaving the bytes gathered so far.
        if (head.size() >= want || extent.Offset >= source.size())
            break;
        const std::uint64_t left = source.size() - extent.Offset;
        // A length of 0 runs to the end of the source; any other length is clipped to what the
        // source holds.
        const std::uint64_t length = extent.Length == 0 ? left : std::min(extent.Length, left);
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(length, want - head.size()));
        const auto from = source.begin() + static_cast<std::ptrdiff_t>(extent.Offset);
        head.insert(head.end(), from, from + static_cast<std::ptrdiff_t>(take));
    }
    return head;
}

// The output size a grid or overlay item's descriptor gives: after a
// version and flags byte, a grid has its rows and columns (a byte each), an
// overlay its fill colour (four 16-bit values); then the width and height,
// 32-bit when flag bit 0 is set, else 16-bit.
std::optional<THeifDeclaredSize> ComposedSize(const TMeta& meta, TBytes file, std::uint32_t item,
                                              std::uint32_t type)
{
    // A grid skips its 2 row and column bytes, an overlay its 8 fill-colour bytes. For a grid the
    // want is 2 + 2 + 8 = 12 bytes, enough for two 32-bit sides.
    const std::size_t skip = type == FourCc("grid") ? 2 : 8;
    const std::vector<std::uint8_t> head = ItemHead(meta, file, item, 2 + skip + 8);
    TFields in(head);
    in.U8();
    const unsigned width = (in.U8() & 1) != 0 ? 4 : 2;
    in.Read(static_cast<unsigned>(skip));
    // A braced initialiser evaluates left to right, so the width is read before the height.
    // Overlays are also marked Grid, and the caller replaces the role.
    THeifDeclaredSize size{item, THeifRole::Other, true, in.Read(width), in.Read(width)};
    if (in.Failed())
        return std::nullopt;
    return size;
}

THeifRole RoleOf(const TMeta& meta, std::uint32_t item)
{
    // Checked before the references, so the primary item is always Primary, whatever else refers
    // to it.
    if (item == meta.Primary)
        return THeifRole::Primary;
    const auto found = meta.Roles.find(item);
    return found == meta.Roles.end() ? THeifRole::Other : found->second;
}

} // namespace

std::vector<THeifDeclaredSize> ReadHeifDeclaredSizes(TBytes bytes)
{
    const TMeta meta = ReadMeta(bytes);
    std::vector<THeifDeclaredSize> sizes;
    for (const auto& [item, numbers] : meta.Associations)
        for (const std::uint32_t number : numbers) {
            // Property numbers count from 1, and 0 means none; a number past the ipco list is
            // skipped.
            if (number == 0 || number > meta.Properties.size())
                continue;
            const TBox& property = meta.Properties[number - 1];
            if (property.Type != FourCc("ispe"))
                continue;
            TFields in(property.Body);
            in.Version();
            // An "ispe" holds 32-bit width then height after its version and flags, read in that
            // order by the braced initialiser.
            THeifDeclaredSize size{item, RoleOf(meta, item), false, in.U32(), in.U32()};
            if (!in.Failed())
                sizes.push_back(size);
        }
    // Grid and overlay items each add a second size, their composed output, beside any "ispe" they
    // carry.
    for (const auto& [item, type] : meta.Types) {
        if (type != FourCc("grid") && type != FourCc("iovl"))
            continue;
        if (std::optional<THeifDeclaredSize> size = ComposedSize(meta, bytes, item, type)) {
            size->Role = RoleOf(meta, item);
            sizes.push_back(*size);
        }
    }
    return sizes;
}

} // namespace qx
