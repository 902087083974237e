/*
 * Turns a mono float clip into a complete Ogg Vorbis file held in memory. EncodeOggVorbis clamps a
 * copy of the clip, then drives one VorbisEncoder in a fixed order: headers, samples in blocks, an
 * empty write that ends the stream, and a final flush. Finished pages are appended to the same
 * byte vector as they appear, so the bytes come out in file order.
 */
#include "ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace kf::synth {

namespace {

constexpr int kFramesPerWrite = 4096;
// Fixed, so two builds of the same clip are the same file.
constexpr int kStreamSerial = 0x6b66;

/// libvorbis's encoder state, cleared in the reverse order it is set up.
class VorbisEncoder {
 public:
  explicit VorbisEncoder(float quality) {
    vorbis_info_init(&info_);
    if (vorbis_encode_init_vbr(&info_, 1, kSampleRate, quality) != 0) {
      // The destructor does not run when a constructor throws, so the one struct set up so far is
      // cleared here.
      vorbis_info_clear(&info_);
      throw std::runtime_error("the Vorbis encoder refused its settings");
    }
    vorbis_comment_init(&comment_);
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, kStreamSerial);
  }
  ~VorbisEncoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  // The libvorbis structs point at one another and own memory, so a copy would end up clearing the
  // same state twice.
  VorbisEncoder(const VorbisEncoder&) = delete;
  VorbisEncoder& operator=(const VorbisEncoder&) = delete;

  void WriteHeaders(std::vector<std::uint8_t>& out) {
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &identification);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // The audio starts on a page of its own.
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) Append(page, out);
  }

  /// Encodes `frames` samples from `samples`; none marks the end of the stream.
  void Write(const float* samples, int frames, std::vector<std::uint8_t>& out) {
    if (frames > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp_, frames);
      std::copy(samples, samples + frames, buffer[0]);
    }
    // A count of zero tells libvorbis the input has ended, and the loop below then drains the
    // blocks it was holding back.
    vorbis_analysis_wrote(&dsp_, frames);
    // Blocks overlap, so one write may complete several of them or none.
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page) != 0) Append(page, out);
      }
    }
  }

  void Finish(std::vector<std::uint8_t>& out) {
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) Append(page, out);
  }

 private:
  static void Append(const ogg_page& page, std::vector<std::uint8_t>& out) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  }

  vorbis_info info_{};
  vorbis_comment comment_{};
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
};

}  // namespace

std::vector<std::uint8_t> EncodeOggVorbis(const Samples& samples, float quality) {
  // Clamping works on a copy, which leaves the caller's clip unchanged.
  Samples clamped(samples);
  for (float& sample : clamped) sample = std::clamp(sample, -1.0f, 1.0f);
  std::vector<std::uint8_t> out;
  VorbisEncoder encoder(quality);
  encoder.WriteHeaders(out);
  // A clip of 10000 samples goes out as 4096, 4096 and 1808; an empty clip skips the loop.
  for (std::size_t start = 0; start < clamped.size(); start += kFramesPerWrite) {
    const int frames = int(std::min<std::size_t>(kFramesPerWrite, clamped.size() - start));
    encoder.Write(clamped.data() + start, frames, out);
  }
  encoder.Write(nullptr, 0, out);
  encoder.Finish(out);
  return out;
}

}  // namespace kf::synth
