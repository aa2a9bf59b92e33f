// The stand-in's text buffer: the cost of one insert, erase, line lookup, copy
// and chunk replacement at random places, and of chunk replacement marching
// through the text, for texts of 1,000 to 1,000,000 lines (48 bytes a line);
// and a whole text in and out as a batch tool takes it.
// The operations are O(log n): a thousand times the text costs a few tree levels
// more (and, at random places in a 48 MB text, the cache misses of reaching them).
#include "sim/text_buffer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr std::string_view kLine = "    IF m.count > 0  && a typical program line\r\n";
// Bytes the re-indentation replaces at a time.
constexpr uint32_t kChunk = 768;
constexpr uint32_t kGrowth = 16;  // bytes a replacement in order is longer or shorter

std::string MakeText(int64_t lines) {
  std::string text;
  text.reserve(static_cast<size_t>(lines) * kLine.size());
  for (int64_t i = 0; i < lines; ++i) text += kLine;
  return text;
}

// A cheap repeatable source of positions.
struct Positions {
  uint64_t state = 88172645463325252ull;
  uint32_t Next(uint32_t bound) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return bound == 0 ? 0 : static_cast<uint32_t>(state % bound);
  }
};

sim::TextBuffer MakeBuffer(benchmark::State &state) {
  sim::TextBuffer buffer(MakeText(state.range(0)));
  buffer.SetUndoRecording(false);
  return buffer;
}

void BM_Insert(benchmark::State &state) {
  sim::TextBuffer buffer = MakeBuffer(state);
  Positions at;
  for (auto _ : state) buffer.Insert(at.Next(buffer.Length()), "x = 1");
  state.SetItemsProcessed(state.iterations());
}

void BM_Erase(benchmark::State &state) {
  sim::TextBuffer buffer = MakeBuffer(state);
  const uint32_t full = buffer.Length();
  const std::string refill = MakeText(state.range(0) / 10 + 1);
  Positions at;
  for (auto _ : state) {
    buffer.Erase(at.Next(buffer.Length()), 5);
    if (buffer.Length() < full - full / 10) {
      state.PauseTiming();
      buffer.Insert(at.Next(buffer.Length()), refill);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_LineStart(benchmark::State &state) {
  const sim::TextBuffer buffer = MakeBuffer(state);
  Positions at;
  for (auto _ : state) benchmark::DoNotOptimize(buffer.LineStart(at.Next(buffer.LineCount())));
  state.SetItemsProcessed(state.iterations());
}

void BM_LineOfPos(benchmark::State &state) {
  const sim::TextBuffer buffer = MakeBuffer(state);
  Positions at;
  for (auto _ : state) benchmark::DoNotOptimize(buffer.LineOfPos(at.Next(buffer.Length())));
  state.SetItemsProcessed(state.iterations());
}

void BM_Copy(benchmark::State &state) {
  const sim::TextBuffer buffer = MakeBuffer(state);
  char out[kChunk];
  Positions at;
  for (auto _ : state) {
    benchmark::DoNotOptimize(buffer.CopyTo(at.Next(buffer.Length()), kChunk, out));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

// What re-indentation does per chunk: copy 768 bytes, erase them, insert their
// replacement at the same place.
void BM_ReplaceChunk(benchmark::State &state) {
  sim::TextBuffer buffer = MakeBuffer(state);
  Positions at;
  char out[kChunk];
  std::string replacement(kChunk, ' ');
  for (auto _ : state) {
    const uint32_t pos = at.Next(buffer.Length() - kChunk);
    buffer.CopyTo(pos, kChunk, out);
    buffer.Erase(pos, kChunk);
    buffer.Insert(pos, replacement);
  }
  state.SetItemsProcessed(state.iterations());
}

// The same marching through the text from start to end, as re-indentation
// does, the replacements by turns a little longer and a little shorter (an
// indentation deepened, one made shallower): the chunks fill up and must make
// room, and the text keeps its length.
void BM_ReplaceChunkInOrder(benchmark::State &state) {
  sim::TextBuffer buffer = MakeBuffer(state);
  char out[kChunk];
  const std::string longer(kChunk + kGrowth, ' '), shorter(kChunk - kGrowth, ' ');
  uint32_t pos = 0;
  bool grow = true;
  for (auto _ : state) {
    if (pos + kChunk > buffer.Length()) pos = 0;
    const std::string &replacement = grow ? longer : shorter;
    buffer.CopyTo(pos, kChunk, out);
    buffer.Erase(pos, kChunk);
    buffer.Insert(pos, replacement);
    benchmark::DoNotOptimize(buffer.LineOfPos(pos));
    pos += static_cast<uint32_t>(replacement.size());
    grow = !grow;
  }
  state.SetItemsProcessed(state.iterations());
}

// A batch tool's whole text in and out, each chunk replaced in order on the
// way (a little shorter, as most re-indentation makes it): a buffer copied
// from the text and taken back over it (TakeTextOver), or one made in the
// text's own memory and given back there (Over, TakeTextBack). The text is
// made afresh outside the timing: it belongs to the buffer meanwhile.
template <bool kOverItsText>
void BM_WholeTextInAndOut(benchmark::State &state) {
  const std::string original = MakeText(state.range(0));
  const std::string shorter(kChunk - kGrowth, ' ');
  std::string text;
  for (auto _ : state) {
    state.PauseTiming();
    text.reserve(sim::TextBuffer::RoomOver(original.size()));
    text = original;
    state.ResumeTiming();
    sim::TextBuffer buffer = kOverItsText ? sim::TextBuffer::Over(text) : sim::TextBuffer(text);
    buffer.SetUndoRecording(false);
    for (uint32_t pos = 0; pos + kChunk <= buffer.Length(); pos += static_cast<uint32_t>(shorter.size())) {
      buffer.Erase(pos, kChunk);
      buffer.Insert(pos, shorter);
    }
    if constexpr (kOverItsText) {
      buffer.TakeTextBack(text);
    } else {
      benchmark::DoNotOptimize(buffer.TakeTextOver(text));
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(original.size()));
}

// For comparison: the same insert into one flat string, which moves the rest
// of the text every time.
void BM_FlatStringInsert(benchmark::State &state) {
  std::string text = MakeText(state.range(0));
  Positions at;
  for (auto _ : state) text.insert(at.Next(static_cast<uint32_t>(text.size())), "x = 1");
  state.SetItemsProcessed(state.iterations());
}

constexpr int64_t kFewest = 1000, kMost = 1000000;

BENCHMARK(BM_Insert)->RangeMultiplier(10)->Range(kFewest, kMost);
BENCHMARK(BM_Erase)->RangeMultiplier(10)->Range(kFewest, kMost);
BENCHMARK(BM_LineStart)->RangeMultiplier(10)->Range(kFewest, kMost);
BENCHMARK(BM_LineOfPos)->RangeMultiplier(10)->Range(kFewest, kMost);
BENCHMARK(BM_Copy)->RangeMultiplier(10)->Range(kFewest, kMost);
BENCHMARK(BM_ReplaceChunk)->RangeMultiplier(10)->Range(kFewest, kMost);
BENCHMARK(BM_ReplaceChunkInOrder)->RangeMultiplier(10)->Range(kFewest, kMost);
BENCHMARK(BM_FlatStringInsert)->RangeMultiplier(10)->Range(kFewest, kMost);
BENCHMARK_TEMPLATE(BM_WholeTextInAndOut, false)->Arg(kMost)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_WholeTextInAndOut, true)->Arg(kMost)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
