// The least a GO reader must do: read the file into memory and parse every
// number with std::from_chars. Usage: parse_floor FILE
#include <charconv>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: %s FILE\n", argv[0]);
    return 2;
  }
  std::FILE* fp = std::fopen(argv[1], "rb");
  if (!fp || std::fseek(fp, 0, SEEK_END) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  long size = std::ftell(fp);
  std::rewind(fp);
  std::unique_ptr<char[]> text(new char[size > 0 ? size : 1]);
  size_t length = std::fread(text.get(), 1, size > 0 ? size : 0, fp);
  std::fclose(fp);

  double sum = 0;
  const char* p = text.get();
  const char* end = p + length;
  while (p < end) {
    while (p < end && (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r')) ++p;
    if (p == end) break;
    double value;
    auto result = std::from_chars(p, end, value);
    if (result.ec != std::errc()) {
      ++p;
      continue;
    }
    sum += value;
    p = result.ptr;
  }
  volatile double sink = sum;
  (void)sink;
  return 0;
}
