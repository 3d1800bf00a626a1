/*
 * Turns points and a header into the bytes of a data file and back. Encoding fills one buffer from
 * front to back. Decoding steps from prefix to points to header to done, fed by add() in pieces of
 * any size. Problems met on the way are only noted, and finish() reports them in a fixed order, so
 * the way the bytes were split does not change the answer.
 */
#include "files/measurement_stream.h"

#include <algorithm>

#include "files/record_io.h"
#include "model/measurement.h"

namespace tarnivex {

namespace {

// The order of these calls is the file layout. Swapping two of them changes writing and reading
// alike, so a round trip would still work while files already saved would be misread.
template <class Io, class Header>
void transferHeader(Io& io, Header& h) {
  io.field(h.description);
  io.field(h.timeAxis);
  io.field(h.currentAxis);
  io.field(h.potentialText);
  io.field(h.damping);
  io.field(h.period);
}

// Only chooses between two refusals: a known id in the wrong place, or an id that is not known at
// all.
bool isRegistered(std::uint16_t id) {
  return id == kCollectionTypeId || id == kPointTypeId || id == kHeaderTypeId;
}

std::string typeIdText(std::uint16_t id) { return "type id " + std::to_string(id); }

// The points are the bulk of a file (up to 16379 items of 14 bytes), so they
// are laid down and picked up field by field straight in a buffer sized once,
// little-endian as everywhere else.
void putU16(std::uint8_t* at, std::uint16_t v) {
  // For example, type id 630 is 0x0276 and is stored as 76 02.
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t getU16(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

void putReal(std::uint8_t* at, const Real6& v) { std::copy_n(v.bytes().data(), 6, at); }

Real6 getReal(const std::uint8_t* at) {
  Real6::Bytes b;
  std::copy_n(at, 6, b.data());
  return Real6::fromBytes(b);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeMeasurement(std::span<const MeasuredPoint> points,
                                                           const MeasurementHeader& header,
                                                           std::uint16_t limit,
                                                           std::uint16_t delta) {
  // This bound also keeps the count written below, points plus header, within 16 bits: at most
  // 16379 + 1 = 16380.
  if (points.size() > kMaxStreamPoints) return std::nullopt;
  RecordWriter headerWriter;
  transferHeader(headerWriter, header);
  const std::vector<std::uint8_t>& headerFields = headerWriter.out().bytes();

  std::vector<std::uint8_t> bytes(measurementFileSize(points.size()));
  std::uint8_t* at = bytes.data();
  putU16(at, kCollectionTypeId);
  // The count includes the header, so 3 points are written as 4 items.
  putU16(at + 2, static_cast<std::uint16_t>(points.size() + 1));
  putU16(at + 4, limit);
  putU16(at + 6, delta);
  at += kStreamPrefixSize;
  for (const MeasuredPoint& p : points) {
    putU16(at, kPointTypeId);
    putReal(at + 2, p.time);
    putReal(at + 8, p.current);
    at += kPointItemSize;
  }
  putU16(at, kHeaderTypeId);
  // The buffer has exactly 753 bytes left here, so a change to the fields in transferHeader needs
  // kHeaderItemSize changed with it.
  std::copy(headerFields.begin(), headerFields.end(), at + 2);
  return bytes;
}

MeasurementDecode decodeMeasurement(std::span<const std::uint8_t> bytes) {
  MeasurementDecoder decoder;
  decoder.add(bytes);
  return decoder.finish();
}

std::size_t MeasurementDecoder::wanted() const {
  switch (part_) {
    case Part::Prefix:
      return kStreamPrefixSize;
    case Part::Points:
      return kPointItemSize;
    case Part::Header:
      return kHeaderItemSize;
    case Part::Done:
      break;
  }
  return 0;
}

void MeasurementDecoder::add(std::span<const std::uint8_t> bytes) {
  // Counts bytes after the end of the object too; finish() needs only to know that enough came.
  received_ += bytes.size();
  const std::uint8_t* at = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0 && part_ != Part::Done) {
    const std::size_t need = wanted();
    // An item that lies whole in this piece is decoded where it is; only a split one goes through
    // pending_.
    if (pendingSize_ == 0 && left >= need) {
      if (part_ == Part::Points && itemProblem_.empty()) {
        // The bulk of a file: every whole point of the piece in one loop.
        const std::size_t points = std::min(left / kPointItemSize, count_ - 1 - pointsRead_);
        const std::uint8_t* item = at;
        std::size_t k = 0;
        for (; k < points; ++k, item += kPointItemSize) {
          if (getU16(item) != kPointTypeId) break;
          data_.points.push_back({getReal(item + 2), getReal(item + 8)});
        }
        // The loop stops before the header, or at the first item with another type id, which is
        // not counted yet.
        pointsRead_ += k;
        at += k * kPointItemSize;
        left -= k * kPointItemSize;
        if (pointsRead_ == count_ - 1) part_ = Part::Header;
        // With k short of points, at now stands on the foreign item, and take() below notes the
        // problem with its number.
        if (k == points) continue;
      }
      take(at);
      at += need;
      left -= need;
      continue;
    }
    // Tops up the split item and no more: with 10 bytes of a 14-byte point pending, 4 are taken
    // and the rest of the piece goes round the loop again.
    const std::size_t copied = std::min(need - pendingSize_, left);
    std::copy_n(at, copied, pending_.data() + pendingSize_);
    pendingSize_ += copied;
    at += copied;
    left -= copied;
    if (pendingSize_ == need) {
      // Cleared before the next round, where wanted() may already give the size of another part.
      pendingSize_ = 0;
      take(pending_.data());
    }
  }
}

// Takes one whole item of wanted() bytes and moves part_ on when its part is complete.
void MeasurementDecoder::take(const std::uint8_t* item) {
  switch (part_) {
    case Part::Prefix: {
      // Set first so that each refusal below ends the reading; only an accepted prefix moves on to
      // points or header.
      part_ = Part::Done;
      const std::uint16_t id = getU16(item);
      if (!isRegistered(id)) {
        prefixProblem_ =
            "it is not a measurement data file (it begins with the unknown " + typeIdText(id) + ")";
        return;
      }
      if (id != kCollectionTypeId) {
        prefixProblem_ =
            "it does not begin with a collection of points (it begins with " + typeIdText(id) + ")";
        return;
      }
      count_ = getU16(item + 2);
      data_.limit = getU16(item + 4);
      data_.delta = getU16(item + 6);
      // Must come before count_ - 1 is used, which would wrap round for 0.
      if (count_ == 0) {
        prefixProblem_ = "its collection holds no items, not even the header";
        return;
      }
      if (count_ > kMaxCollectionItems) {
        prefixProblem_ = "its collection claims " + std::to_string(count_) +
                         " items, more than the " + std::to_string(kMaxCollectionItems) +
                         " a collection can hold";
        return;
      }
      // As much room as the measurement keeps for its points, so that it
      // takes these over as they are, without moving them.
      data_.points.reserve(std::max(count_ - 1, Measurement::kPointRoom));
      part_ = count_ == 1 ? Part::Header : Part::Points;
      return;
    }
    case Part::Points: {
      const std::uint16_t itemId = getU16(item);
      // After a foreign item the later ones are still counted, to find the header's place, but
      // neither checked nor stored, so the first problem is the one reported.
      if (itemProblem_.empty()) {
        if (itemId != kPointTypeId) {
          itemProblem_ = "item " + std::to_string(pointsRead_ + 1) + " of " +
                         std::to_string(count_) + " is not a measured point (" +
                         typeIdText(itemId) + ")";
        } else {
          data_.points.push_back({getReal(item + 2), getReal(item + 8)});
        }
      }
      // With a count of 4, the third point read makes the header next.
      if (++pointsRead_ == count_ - 1) part_ = Part::Header;
      return;
    }
    case Part::Header: {
      part_ = Part::Done;
      // A point that is not one is told first, as it comes first.
      if (!itemProblem_.empty()) return;
      RecordReader reader(std::span<const std::uint8_t>(item, kHeaderItemSize));
      ByteReader& in = reader.in();
      const std::uint16_t lastId = in.u16();
      if (lastId != kHeaderTypeId) {
        itemProblem_ = "its last item is not a measurement header (" + typeIdText(lastId) + ")";
        return;
      }
      transferHeader(reader, data_.header);
      // The fields must use up the item exactly, neither running short nor leaving bytes over.
      if (!in.ok() || !in.atEnd()) itemProblem_ = "its header is not laid out as expected";
      return;
    }
    case Part::Done:
      return;
  }
}

// Gives the verdict on the bytes added so far. Success moves data_ out, so a decoder serves one
// stream.
MeasurementDecode MeasurementDecoder::finish() {
  auto refuse = [](std::string problem) {
    return MeasurementDecode{std::nullopt, std::move(problem)};
  };
  if (received_ < kStreamPrefixSize) {
    return refuse("it is too short to be a measurement data file (" + std::to_string(received_) +
                  " bytes)");
  }
  // Comes before the length check because count_ can be relied on only once the prefix was
  // accepted.
  if (!prefixProblem_.empty()) return refuse(prefixProblem_);
  // One stream object is read; bytes after it are not part of it and are
  // left alone, as a reader of the stream would leave them.
  const std::size_t expected = measurementFileSize(count_ - 1);
  // A count of 3 calls for 8 + 2 * 14 + 755 = 791 bytes. Once that many have come, the header has
  // been taken and itemProblem_ is final.
  if (received_ < expected) {
    return refuse("its length of " + std::to_string(received_) + " bytes is shorter than its " +
                  std::to_string(count_) + " items, which take " + std::to_string(expected) +
                  " bytes");
  }
  if (!itemProblem_.empty()) return refuse(itemProblem_);
  // The object's own length rather than received_, which may include bytes after it.
  data_.streamSize = expected;
  return MeasurementDecode{std::move(data_), {}};
}

}  // namespace tarnivex

namespace tarnivex {

std::vector<std::uint8_t> encodeHeaderFields(const MeasurementHeader& header) {
  RecordWriter writer;
  transferHeader(writer, header);
  return writer.out().take();
}

std::optional<MeasurementHeader> decodeHeaderFields(std::span<const std::uint8_t> bytes) {
  // Checked before reading, so a block of another length is refused rather than partly decoded.
  if (bytes.size() != kHeaderFieldsSize) return std::nullopt;
  RecordReader reader(bytes);
  MeasurementHeader header;
  transferHeader(reader, header);
  if (!reader.in().ok() || !reader.in().atEnd()) return std::nullopt;
  return header;
}

}  // namespace tarnivex
