// The sharp-bilinear scaler: changed spans of the page onto a larger target.
//
// Two passes. Across: each target column takes page pixel `index` with a
// weight in 1/1024 and its right neighbour with the rest; the result is kept
// as four 16-bit channels in 1/128 of a unit (255 * 128 < 2^15, so a whole
// pixel's value stays exact). Between rows: a target row inside one page row
// is that row rounded; a row straddling two page rows weighs them in 1/1024.
// Weights, both roundings and the final one stay within one unit of the
// exact area average, and whole pixels are exact.
//
// With SSE2 (every x86-64; emscripten maps it to WebAssembly SIMD) one
// multiply-add (pmaddwd) weighs two neighbours for all channels at once, in
// both passes; AVX2, where the processor has it, does the same for twice as
// many pixels at a time. The plain path does the same integer arithmetic one
// channel at a time, so all give the same pixels.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "scaling/view.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define SPEKTROLIN_SSE2 1
#endif
// AVX2 functions are built for their own target and chosen at run time, so
// the program still runs on any x86-64.
#if defined(SPEKTROLIN_SSE2) && defined(__x86_64__) && !defined(__EMSCRIPTEN__) && defined(__GNUC__)
#include <immintrin.h>
#define SPEKTROLIN_AVX2 1
#define AVX2_FUNCTION __attribute__((target("avx2")))
#endif

namespace {
constexpr int weightOne = 1024;
constexpr int acrossShift = 3;    // 1/1024 to 1/128 of a unit
constexpr int acrossOne = 128;    // one unit, across
constexpr int rowShift = 7;       // 1/128 to whole units
constexpr int pairShift = 7 + 10;  // 1/(128 * 1024) to whole units

// Where target pixel `at` of a picture `size` pixels long, showing `pageSize`
// page pixels, takes its colour from: page pixel `index`, with `weight` (in
// 1/1024) for it and the rest for index + 1. A whole pixel has weight 1024.
struct Tap {
    int index;
    int weight;
};

Tap TapOf(int at, int size, int pageSize)
{
    const long long start = static_cast<long long>(at) * pageSize;  // in 1/size of a page pixel
    const int index = static_cast<int>(start / size);
    // The border after page pixel `index` lies at (index + 1) * size / pageSize
    // target pixels; the part of [at, at + 1) before it belongs to `index`.
    const long long before = static_cast<long long>(index + 1) * size - static_cast<long long>(at) * pageSize;
    if (before >= pageSize) return {index, weightOne};
    return {index, static_cast<int>((before * weightOne + pageSize / 2) / pageSize)};
}

// Two neighbouring page pixels, channel by channel, as multiply-add wants
// them: blue, its neighbour's blue, green, green, red, red, and two zeros.
struct alignas(16) PixelPair {
    std::int16_t lane[8];
};

// Weights for a pixel pair: (w, 1024 - w) for each channel.
struct alignas(16) PairWeights {
    std::int16_t lane[8];
};

PairWeights WeightsOf(int weight)
{
    const auto w = static_cast<std::int16_t>(weight);
    const auto rest = static_cast<std::int16_t>(weightOne - weight);
    return {{w, rest, w, rest, w, rest, 0, 0}};
}

// One page row scaled across, for target columns first..last.
struct AcrossRow {
    int row = -1;
    int first = 0;
    int last = -1;
    std::vector<std::int16_t> values;  // four channels per target column
};

// The scaler's tables, made for one picture width and kept.
struct ScalerRows {
    int width = 0;
    std::vector<int> columnIndex;
    std::vector<PairWeights> columnWeights;
    // The weights of columns x and x + 2 side by side, for the AVX2 pass.
    std::vector<PairWeights> skewedWeights;
    std::vector<PixelPair> pairs;  // one page row's neighbour pairs
    std::array<AcrossRow, 2> across;
};
ScalerRows scaler;

bool KernelAvailable(ScalerKernel kernel)
{
    switch (kernel) {
    case ScalerKernel::plain:
        return true;
    case ScalerKernel::sse2:
#ifdef SPEKTROLIN_SSE2
        return true;
#else
        return false;
#endif
    case ScalerKernel::avx2:
#ifdef SPEKTROLIN_AVX2
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    }
    return false;
}

ScalerKernel BestKernel()
{
    for (ScalerKernel kernel : {ScalerKernel::avx2, ScalerKernel::sse2})
        if (KernelAvailable(kernel)) return kernel;
    return ScalerKernel::plain;
}

ScalerKernel kernelInUse = BestKernel();

void PrepareScaler(int width)
{
    if (scaler.width == width) return;
    scaler.width = width;
    scaler.columnIndex.resize(static_cast<std::size_t>(width));
    scaler.columnWeights.resize(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        const Tap tap = TapOf(x, width, pageWidth);
        scaler.columnIndex[x] = tap.index;
        scaler.columnWeights[x] = WeightsOf(tap.weight);
    }
    scaler.skewedWeights.assign(static_cast<std::size_t>(width) * 2, PairWeights{});
    for (int x = 0; x + 2 < width; ++x) {
        scaler.skewedWeights[2 * x] = scaler.columnWeights[x];
        scaler.skewedWeights[2 * x + 1] = scaler.columnWeights[x + 2];
    }
    scaler.pairs.assign(pageWidth, PixelPair{});
    for (AcrossRow& slot : scaler.across) slot.values.assign(static_cast<std::size_t>(width) * 4, 0);
}

// Page pixels from..to of a row with their right neighbours, as pairs.
// (The alpha lanes are weighed by 0, so what they hold does not matter.)
void MakePairsPlain(const Colour* source, int from, int to)
{
    for (int i = from; i <= to; ++i) {
        const Colour pixel = source[i];
        const Colour next = i + 1 < pageWidth ? source[i + 1] : 0;
        PixelPair& pair = scaler.pairs[i];
        for (int c = 0; c < 3; ++c) {
            pair.lane[2 * c] = static_cast<std::int16_t>((pixel >> 8 * c) & 0xFF);
            pair.lane[2 * c + 1] = static_cast<std::int16_t>((next >> 8 * c) & 0xFF);
        }
        pair.lane[6] = pair.lane[7] = 0;
    }
}

void AcrossPlain(int first, int last, std::int16_t* out)
{
    for (int x = first; x <= last; ++x) {
        const PixelPair& pair = scaler.pairs[scaler.columnIndex[x]];
        const PairWeights& weights = scaler.columnWeights[x];
        for (int c = 0; c < 4; ++c) {
            const int sum = pair.lane[2 * c] * weights.lane[2 * c] + pair.lane[2 * c + 1] * weights.lane[2 * c + 1];
            out[4 * x + c] = static_cast<std::int16_t>((sum + (1 << (acrossShift - 1))) >> acrossShift);
        }
    }
}

void PackRowPlain(const std::int16_t* row, int first, int last, Colour* target)
{
    for (int x = first; x <= last; ++x) {
        Colour pixel = 0xFF000000u;
        for (int c = 0; c < 3; ++c)
            pixel |= static_cast<Colour>((row[4 * x + c] + acrossOne / 2) >> rowShift) << 8 * c;
        target[x] = pixel;
    }
}

void PackRowPairPlain(const std::int16_t* upper, const std::int16_t* lower, int weight, int first, int last,
                      Colour* target)
{
    const int rest = weightOne - weight;
    for (int x = first; x <= last; ++x) {
        Colour pixel = 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
            const int sum = upper[4 * x + c] * weight + lower[4 * x + c] * rest;
            pixel |= static_cast<Colour>((sum + (1 << (pairShift - 1))) >> pairShift) << 8 * c;
        }
        target[x] = pixel;
    }
}

#ifdef SPEKTROLIN_SSE2
// Four pairs at a time: the pixels and their neighbours interleaved byte by
// byte, then widened to 16 bits. The last four pixels of a row have no
// neighbour to load past the row's end; the plain path makes their pairs.
void MakePairsVector(const Colour* source, int from, int to)
{
    const __m128i zero = _mm_setzero_si128();
    auto* pairs = reinterpret_cast<__m128i*>(scaler.pairs.data());
    int i = from;
    for (; i + 3 <= to && i + 4 < pageWidth; i += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i neighbours = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i + 1));
        const __m128i low = _mm_unpacklo_epi8(pixels, neighbours);
        const __m128i high = _mm_unpackhi_epi8(pixels, neighbours);
        _mm_store_si128(pairs + i, _mm_unpacklo_epi8(low, zero));
        _mm_store_si128(pairs + i + 1, _mm_unpackhi_epi8(low, zero));
        _mm_store_si128(pairs + i + 2, _mm_unpacklo_epi8(high, zero));
        _mm_store_si128(pairs + i + 3, _mm_unpackhi_epi8(high, zero));
    }
    if (i <= to) MakePairsPlain(source, i, to);
}

void AcrossVector(int first, int last, std::int16_t* out)
{
    const __m128i round = _mm_set1_epi32(1 << (acrossShift - 1));
    const auto* pairs = reinterpret_cast<const __m128i*>(scaler.pairs.data());
    const auto* weights = reinterpret_cast<const __m128i*>(scaler.columnWeights.data());
    const int* index = scaler.columnIndex.data();
    int x = first;
    for (; x + 1 <= last; x += 2) {
        const __m128i a = _mm_madd_epi16(_mm_load_si128(pairs + index[x]), _mm_load_si128(weights + x));
        const __m128i b = _mm_madd_epi16(_mm_load_si128(pairs + index[x + 1]), _mm_load_si128(weights + x + 1));
        const __m128i packed = _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(a, round), acrossShift),
                                               _mm_srai_epi32(_mm_add_epi32(b, round), acrossShift));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), packed);
    }
    if (x <= last) AcrossPlain(x, last, out);
}

void PackRowVector(const std::int16_t* row, int first, int last, Colour* target)
{
    const __m128i round = _mm_set1_epi16(acrossOne / 2);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int x = first;
    for (; x + 3 <= last; x += 4) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x + 8));
        const __m128i bytes = _mm_packus_epi16(_mm_srli_epi16(_mm_add_epi16(low, round), rowShift),
                                               _mm_srli_epi16(_mm_add_epi16(high, round), rowShift));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), _mm_or_si128(bytes, opaque));
    }
    if (x <= last) PackRowPlain(row, x, last, target);
}

// Two pixels of a blended row: upper and lower interleaved channel by
// channel, weighed in one multiply-add each.
inline __m128i BlendTwo(__m128i upper, __m128i lower, __m128i weights, __m128i round)
{
    const __m128i first = _mm_madd_epi16(_mm_unpacklo_epi16(upper, lower), weights);
    const __m128i second = _mm_madd_epi16(_mm_unpackhi_epi16(upper, lower), weights);
    return _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(first, round), pairShift),
                           _mm_srai_epi32(_mm_add_epi32(second, round), pairShift));
}

void PackRowPairVector(const std::int16_t* upper, const std::int16_t* lower, int weight, int first, int last,
                       Colour* target)
{
    const __m128i weights = _mm_set1_epi32(static_cast<int>((static_cast<unsigned>(weightOne - weight) << 16) |
                                                            static_cast<unsigned>(weight)));
    const __m128i round = _mm_set1_epi32(1 << (pairShift - 1));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int x = first;
    for (; x + 3 <= last; x += 4) {
        const auto load = [](const std::int16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
        const __m128i low = BlendTwo(load(upper + 4 * x), load(lower + 4 * x), weights, round);
        const __m128i high = BlendTwo(load(upper + 4 * x + 8), load(lower + 4 * x + 8), weights, round);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), _mm_or_si128(_mm_packus_epi16(low, high), opaque));
    }
    if (x <= last) PackRowPairPlain(upper, lower, weight, x, last, target);
}
#endif

#ifdef SPEKTROLIN_AVX2
// Four columns at a time, straight from the page row: each column's pixel
// and its neighbour (eight bytes) spread channel by channel to 16 bits;
// columns x and x + 2 in one register's lanes, x + 1 and x + 3 in the
// other's, which the pack (lane by lane) puts back in order. Columns whose
// neighbour would lie past the row's end go the pairs' way.
AVX2_FUNCTION inline __m256i SpreadTwo(const Colour* source, int low, int high)
{
    const __m128i spread = _mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m128i bytes = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + low)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + high)));
    return _mm256_cvtepu8_epi16(_mm_shuffle_epi8(bytes, spread));
}

AVX2_FUNCTION void AcrossFromRowAvx2(const Colour* source, int first, int last, std::int16_t* out)
{
    const __m256i round = _mm256_set1_epi32(1 << (acrossShift - 1));
    const auto* weights = reinterpret_cast<const __m256i*>(scaler.skewedWeights.data());
    const int* index = scaler.columnIndex.data();
    int end = last;
    while (end >= first && index[end] + 1 >= pageWidth) --end;
    int x = first;
    for (; x + 3 <= end; x += 4) {
        const __m256i a = _mm256_madd_epi16(SpreadTwo(source, index[x], index[x + 2]), _mm256_loadu_si256(weights + x));
        const __m256i b =
            _mm256_madd_epi16(SpreadTwo(source, index[x + 1], index[x + 3]), _mm256_loadu_si256(weights + x + 1));
        const __m256i packed = _mm256_packs_epi32(_mm256_srai_epi32(_mm256_add_epi32(a, round), acrossShift),
                                                  _mm256_srai_epi32(_mm256_add_epi32(b, round), acrossShift));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x), packed);
    }
    if (x <= last) {
        MakePairsVector(source, index[x], index[last]);
        AcrossVector(x, last, out);
    }
}

// Eight pixels as bytes from two registers of four, whose pack interleaves
// their lanes: the permutation puts the pixels back in order.
AVX2_FUNCTION inline __m256i PackedInOrder(__m256i low, __m256i high)
{
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8);
}

AVX2_FUNCTION void PackRowAvx2(const std::int16_t* row, int first, int last, Colour* target)
{
    const __m256i round = _mm256_set1_epi16(acrossOne / 2);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int x = first;
    for (; x + 7 <= last; x += 8) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 4 * x));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 4 * x + 16));
        const __m256i bytes = PackedInOrder(_mm256_srli_epi16(_mm256_add_epi16(low, round), rowShift),
                                            _mm256_srli_epi16(_mm256_add_epi16(high, round), rowShift));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x), _mm256_or_si256(bytes, opaque));
    }
    if (x <= last) PackRowVector(row, x, last, target);
}

AVX2_FUNCTION inline __m256i Load256(const std::int16_t* at)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

AVX2_FUNCTION inline __m256i BlendFour(__m256i upper, __m256i lower, __m256i weights, __m256i round)
{
    const __m256i first = _mm256_madd_epi16(_mm256_unpacklo_epi16(upper, lower), weights);
    const __m256i second = _mm256_madd_epi16(_mm256_unpackhi_epi16(upper, lower), weights);
    return _mm256_packs_epi32(_mm256_srai_epi32(_mm256_add_epi32(first, round), pairShift),
                              _mm256_srai_epi32(_mm256_add_epi32(second, round), pairShift));
}

AVX2_FUNCTION void PackRowPairAvx2(const std::int16_t* upper, const std::int16_t* lower, int weight, int first,
                                   int last, Colour* target)
{
    const __m256i weights = _mm256_set1_epi32(static_cast<int>((static_cast<unsigned>(weightOne - weight) << 16) |
                                                               static_cast<unsigned>(weight)));
    const __m256i round = _mm256_set1_epi32(1 << (pairShift - 1));
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int x = first;
    for (; x + 7 <= last; x += 8) {
        const __m256i low = BlendFour(Load256(upper + 4 * x), Load256(lower + 4 * x), weights, round);
        const __m256i high = BlendFour(Load256(upper + 4 * x + 16), Load256(lower + 4 * x + 16), weights, round);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x), _mm256_or_si256(PackedInOrder(low, high), opaque));
    }
    if (x <= last) PackRowPairVector(upper, lower, weight, x, last, target);
}
#endif

void MakePairs(const Colour* source, int from, int to)
{
#ifdef SPEKTROLIN_SSE2
    if (kernelInUse != ScalerKernel::plain) return MakePairsVector(source, from, to);
#endif
    MakePairsPlain(source, from, to);
}

void Across(int first, int last, std::int16_t* out)
{
#ifdef SPEKTROLIN_SSE2
    if (kernelInUse == ScalerKernel::sse2) return AcrossVector(first, last, out);
#endif
    AcrossPlain(first, last, out);
}

void PackRow(const std::int16_t* row, int first, int last, Colour* target)
{
#ifdef SPEKTROLIN_AVX2
    if (kernelInUse == ScalerKernel::avx2) return PackRowAvx2(row, first, last, target);
#endif
#ifdef SPEKTROLIN_SSE2
    if (kernelInUse == ScalerKernel::sse2) return PackRowVector(row, first, last, target);
#endif
    PackRowPlain(row, first, last, target);
}

void PackRowPair(const std::int16_t* upper, const std::int16_t* lower, int weight, int first, int last,
                 Colour* target)
{
#ifdef SPEKTROLIN_AVX2
    if (kernelInUse == ScalerKernel::avx2) return PackRowPairAvx2(upper, lower, weight, first, last, target);
#endif
#ifdef SPEKTROLIN_SSE2
    if (kernelInUse == ScalerKernel::sse2) return PackRowPairVector(upper, lower, weight, first, last, target);
#endif
    PackRowPairPlain(upper, lower, weight, first, last, target);
}

// Page row `row` scaled across for target columns first..last, unless a
// slot holds that already; returns the slot's values. Target rows only move
// down, so the slot of the upper row is the one to replace.
const std::int16_t* ScaleAcross(const Colour* page, int row, int first, int last)
{
    for (AcrossRow& slot : scaler.across)
        if (slot.row == row && slot.first <= first && slot.last >= last) return slot.values.data();
    AcrossRow& slot = scaler.across[scaler.across[0].row < scaler.across[1].row ? 0 : 1];
    slot.row = row;
    slot.first = first;
    slot.last = last;
    const Colour* source = page + static_cast<std::ptrdiff_t>(row) * pageWidth;
#ifdef SPEKTROLIN_AVX2
    if (kernelInUse == ScalerKernel::avx2) {
        AcrossFromRowAvx2(source, first, last, slot.values.data());
        return slot.values.data();
    }
#endif
    MakePairs(source, scaler.columnIndex[first], scaler.columnIndex[last]);
    Across(first, last, slot.values.data());
    return slot.values.data();
}

// A row's changed columns; empty outside top..bottom.
struct Columns {
    int left = 1;
    int right = 0;
    bool Empty() const { return left > right; }
    void Add(Columns other)
    {
        if (other.Empty()) return;
        if (Empty()) {
            *this = other;
            return;
        }
        left = std::min(left, other.left);
        right = std::max(right, other.right);
    }
};

Columns ColumnsOf(const PageSpans& spans, int top, int bottom, int row)
{
    if (row < top || row > bottom) return {};
    return {spans.left[row], spans.right[row]};
}

void AddToRect(TargetRect& rect, int x0, int x1, int y)
{
    if (rect.width == 0) {
        rect = {x0, y, x1 - x0 + 1, 1};
        return;
    }
    const int right = std::max(rect.x + rect.width - 1, x1);
    rect.x = std::min(rect.x, x0);
    rect.width = right - rect.x + 1;
    rect.height = y - rect.y + 1;  // rows only move down
}

void ScaleWholeFactorSpans(const Colour* page, const PageSpans& spans, int top, int bottom, const View& view, int k,
                           std::uint8_t* target, int pitch, TargetRect& drawn)
{
    for (int y = top; y <= bottom; ++y) {
        const Columns columns = ColumnsOf(spans, top, bottom, y);
        if (columns.Empty()) continue;
        const Colour* source = page + static_cast<std::ptrdiff_t>(y) * pageWidth + columns.left;
        const int count = columns.right - columns.left + 1;
        const auto row = [&](int targetY) {
            return reinterpret_cast<Colour*>(target + static_cast<std::ptrdiff_t>(view.top + targetY) * pitch) +
                   view.left + columns.left * k;
        };
        Colour* first = row(y * k);
        if (k == 1) {
            std::memcpy(first, source, static_cast<std::size_t>(count) * sizeof(Colour));
        } else {
            for (int x = 0; x < count; ++x) std::fill_n(first + x * k, k, source[x]);
            for (int j = 1; j < k; ++j)
                std::memcpy(row(y * k + j), first, static_cast<std::size_t>(count) * k * sizeof(Colour));
        }
        AddToRect(drawn, columns.left * k, (columns.right + 1) * k - 1, y * k);
        drawn.height = (y + 1) * k - drawn.y;
    }
}
}  // namespace

bool UseScalerKernel(ScalerKernel kernel)
{
    if (!KernelAvailable(kernel)) return false;
    kernelInUse = kernel;
    return true;
}

void UseBestScalerKernel()
{
    kernelInUse = BestKernel();
}

const char* ScalerKernelName()
{
    switch (kernelInUse) {
    case ScalerKernel::avx2:
        return "avx2";
    case ScalerKernel::sse2:
        return "sse2";
    case ScalerKernel::plain:
        break;
    }
    return "plain";
}

void ScalePageSpans(const Colour* page, const PageSpans& spans, int top, int bottom, const View& view,
                    std::uint8_t* target, int pitch, TargetRect& drawn)
{
    drawn = {};
    top = std::max(top, 0);
    bottom = std::min(bottom, pageHeight - 1);
    if (top > bottom) return;
    if (const int k = WholeFactorOf(view)) {
        ScaleWholeFactorSpans(page, spans, top, bottom, view, k, target, pitch, drawn);
        return;
    }
    PrepareScaler(view.width);
    for (AcrossRow& slot : scaler.across) slot.row = -1;  // the page may have changed since the last call
    int first = 0, last = 0;
    TargetRowsOf(view, top, bottom, first, last);
    const auto targetRow = [&](int y) {
        return reinterpret_cast<Colour*>(target + static_cast<std::ptrdiff_t>(view.top + y) * pitch) + view.left;
    };
    // What a page row's across pass must cover: its own columns and its
    // neighbours', which the rows blended with them need.
    const auto needed = [&](int row) {
        Columns columns;
        for (int y = row - 1; y <= row + 1; ++y) columns.Add(ColumnsOf(spans, top, bottom, y));
        int from = 0, to = 0;
        TargetColumnsOf(view, columns.left, columns.right, from, to);
        return std::pair{from, to};
    };
    for (int y = first; y <= last; ++y) {
        const Tap tap = TapOf(y, view.height, pageHeight);
        Columns columns = ColumnsOf(spans, top, bottom, tap.index);
        if (tap.weight != weightOne) columns.Add(ColumnsOf(spans, top, bottom, tap.index + 1));
        if (columns.Empty()) continue;
        int from = 0, to = 0;
        TargetColumnsOf(view, columns.left, columns.right, from, to);
        if (tap.weight != weightOne) {
            const auto [upperFrom, upperTo] = needed(tap.index);
            const std::int16_t* upper = ScaleAcross(page, tap.index, upperFrom, upperTo);
            const auto [lowerFrom, lowerTo] = needed(tap.index + 1);
            const std::int16_t* lower = ScaleAcross(page, tap.index + 1, lowerFrom, lowerTo);
            PackRowPair(upper, lower, tap.weight, from, to, targetRow(y));
        } else {
            // Rows inside one page row are alike; packing the scaled-across
            // row again (it stays in the cache) is faster than copying the
            // target row just written.
            const auto [rowFrom, rowTo] = needed(tap.index);
            PackRow(ScaleAcross(page, tap.index, rowFrom, rowTo), from, to, targetRow(y));
        }
        AddToRect(drawn, from, to, y);
    }
}

void ScalePageRows(const Colour* page, int top, int bottom, const View& view, std::uint8_t* target, int pitch)
{
    static PageSpans spans;  // whole rows; not for two threads at once, as the scaler itself
    SpanWholeRows(spans, std::max(top, 0), std::min(bottom, pageHeight - 1));
    TargetRect drawn;
    ScalePageSpans(page, spans, top, bottom, view, target, pitch, drawn);
}
