/*
 * Holds what voices and groups have in common: aiming the gain and fade ramps, and a doubly linked
 * chain of DSP nodes. Sound enters the chain at the tail and leaves at the head, so RunChain
 * follows towardHead. The links and the owner live in the nodes themselves, so a node can be in
 * one chain at a time, and removing it frees nothing.
 */
#include "MixControl.h"

#include <cmath>

namespace tarn::mix::detail {

void MixControl::AimGains(bool monoSource, Ramp& left, Ramp& right) const {
    float l = 1.0f;
    float r = 1.0f;
    PanGains(pan, monoSource, &l, &r);
    left.Change(l * volume, heard);
    right.Change(r * volume, heard);
}

void MixControl::SetPaused(bool value) {
    paused = value;
    // Held turns true once this fade rests at 0, so a control already heard keeps rendering until
    // then.
    fade.Change(value ? 0.0f : 1.0f, heard);
}

void MixControl::InsertDsp(DspNode* node, int index) {
    node->owner = this;
    DspNode* before = head_;  // the node that will be on the tail side of the new one
    // Index 1 stops at the second node and the new one goes in ahead of it; a negative or too
    // large index ends at null, making it the tail.
    for (int i = 0; before != nullptr && (index < 0 || i < index); ++i) {
        before = before->towardTail;
    }
    node->towardTail = before;
    node->towardHead = before != nullptr ? before->towardHead : tail_;
    if (node->towardHead != nullptr) {
        node->towardHead->towardTail = node;
    } else {
        head_ = node;
    }
    if (before != nullptr) {
        before->towardHead = node;
    } else {
        tail_ = node;
    }
}

void MixControl::RemoveDsp(DspNode* node) {
    if (node->owner != this) {
        return;
    }
    if (node->towardHead != nullptr) {
        node->towardHead->towardTail = node->towardTail;
    } else {
        head_ = node->towardTail;
    }
    if (node->towardTail != nullptr) {
        node->towardTail->towardHead = node->towardHead;
    } else {
        tail_ = node->towardHead;
    }
    node->owner = nullptr;
    node->towardHead = node->towardTail = nullptr;
}

void MixControl::DetachChain() {
    while (head_ != nullptr) {
        RemoveDsp(head_);
    }
}

bool MixControl::RunChain(float* left, float* right, int n, bool silent) {
    for (DspNode* node = tail_; node != nullptr; node = node->towardHead) {
        // Each node receives the previous one's silence flag, and an empty chain returns the flag
        // unchanged.
        silent = node->Process(left, right, n, silent);
    }
    return silent;
}

void PanGains(float pan, bool monoSource, float* left, float* right) {
    constexpr float kHalfPi = 1.57079632679f;
    if (monoSource) {
        // Maps -1..1 to 0..pi/2; pan 0 gives pi/4 and about 0.707 on both sides.
        const float angle = (pan + 1.0f) * kHalfPi / 2.0f;
        *left = std::cos(angle);
        *right = std::sin(angle);
        return;
    }
    *left = pan > 0.0f ? std::cos(pan * kHalfPi) : 1.0f;
    *right = pan < 0.0f ? std::cos(-pan * kHalfPi) : 1.0f;
}

}  // namespace tarn::mix::detail
