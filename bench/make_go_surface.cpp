// Writes a smooth, non-planar bicubic B-spline surface as a GO file, with
// every number in 17 significant digits.
// Usage: make_go_surface COUNT1 COUNT2 plain|rational OUT.g2
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Order 4 is degree 3 in each direction, the bicubic case; main rejects a count below it, so every
// direction has at least one span.
constexpr int order = 4;

// Gathers output in a 64 KiB buffer and hands it to fwrite only when the next piece may not fit,
// on flush, and on destruction.
class BufferedWriter {
 public:
  explicit BufferedWriter(std::FILE* fp) : fp_(fp) {}
  ~BufferedWriter() { flush(); }

  void number(double value) {
    // 32 bytes holds any double at 17 significant digits, e.g. -1.2345678901234567e-308 is 24
    // characters, so to_chars always has room after this check.
    if (used_ + 32 > sizeof buffer_) flush();
    auto result = std::to_chars(buffer_ + used_, buffer_ + sizeof buffer_, value,
                                std::chars_format::general, 17);
    used_ = result.ptr - buffer_;
  }
  void text(const char* s) {
    size_t length = std::strlen(s);
    if (used_ + length > sizeof buffer_) flush();
    std::memcpy(buffer_ + used_, s, length);
    used_ += length;
  }
  void flush() {
    std::fwrite(buffer_, 1, used_, fp_);
    used_ = 0;
  }

 private:
  std::FILE* fp_;
  char buffer_[1 << 16];
  size_t used_ = 0;
};

// Count and order, then a clamped knot vector with uniform interior knots on [0, 1].
void write_direction(BufferedWriter& out, int count) {
  out.text((std::to_string(count) + " " + std::to_string(order) + "\n").c_str());
  // Example: count 6 gives 3 spans and 10 knots, k running -3..6, so the vector is 0 0 0 0 1/3 2/3
  // 1 1 1 1.
  int spans = count - order + 1;
  for (int i = 0; i < count + order; ++i) {
    int k = i - order + 1;
    double knot = k <= 0 ? 0.0 : k >= spans ? 1.0 : double(k) / spans;
    out.number(knot);
    out.text(i + 1 < count + order ? " " : "\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "Usage: %s COUNT1 COUNT2 plain|rational OUT.g2\n", argv[0]);
    return 2;
  }
  int count1 = std::atoi(argv[1]);
  int count2 = std::atoi(argv[2]);
  bool rational = std::strcmp(argv[3], "rational") == 0;
  if (count1 < order || count2 < order || (!rational && std::strcmp(argv[3], "plain") != 0)) {
    std::fprintf(stderr, "make_go_surface: bad arguments\n");
    return 2;
  }
  std::FILE* fp = std::fopen(argv[4], "wb");
  if (!fp) {
    std::perror(argv[4]);
    return 1;
  }
  {
    // The inner scope makes the destructor flush the last bytes before fclose below.
    BufferedWriter out(fp);
    // Class type 200 and three more header numbers, then dimension 3 and the rational flag, in the
    // order the GO reader takes them.
    out.text(rational ? "200 1 0 0\n3 1\n" : "200 1 0 0\n3 0\n");
    write_direction(out, count1);
    write_direction(out, count2);
    for (int i2 = 0; i2 < count2; ++i2) {
      // count2 is at least 4, so the divisor is never zero and v runs from 0 to 1.
      double v = double(i2) / (count2 - 1);
      for (int i1 = 0; i1 < count1; ++i1) {
        double u = double(i1) / (count1 - 1);
        double x = 10.0 * u + 0.3 * v * v;
        double y = 10.0 * v - 0.2 * u;
        double z = std::sin(6.0 * u) * std::cos(4.0 * v) + 0.1 * u * v;
        // w stays between 0.75 and 1.25, so no weight is zero; rational points are written
        // multiplied by w and followed by w.
        double w = rational ? 1.0 + 0.25 * std::sin(5.0 * u + 3.0 * v) : 1.0;
        out.number(w * x);
        out.text(" ");
        out.number(w * y);
        out.text(" ");
        out.number(w * z);
        if (rational) {
          out.text(" ");
          out.number(w);
        }
        out.text("\n");
      }
    }
  }
  if (std::fclose(fp) != 0) {
    std::perror(argv[4]);
    return 1;
  }
  return 0;
}
