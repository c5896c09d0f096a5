#pragma once
// An in-place radix-2 complex FFT with its tables made once per size.
#include <vector>

namespace tarn::mix::detail {

class Fft {
public:
    explicit Fft(int size);  // a power of two
    int Size() const { return size_; }
    void Forward(float* re, float* im) const;  // X[k] = sum x[n] e^(-2 pi i k n / N)
    void Inverse(float* re, float* im) const;  // unscaled

private:
    void Run(float* re, float* im, float sign) const;

    int size_;
    std::vector<int> reversed_;
    std::vector<float> cos_;
    std::vector<float> sin_;
};

}  // namespace tarn::mix::detail
