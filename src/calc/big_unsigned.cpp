#include "calc/big_unsigned.h"

#include <bit>
#include <cstddef>

namespace kalvera {

namespace {

constexpr int kLimbBits = 32;

} // namespace

TBigUnsigned::TBigUnsigned(std::uint64_t value) {
    for (; value != 0; value >>= kLimbBits)
        limbs_.push_back(static_cast<std::uint32_t>(value));
}

void TBigUnsigned::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

int TBigUnsigned::BitLength() const {
    if (limbs_.empty())
        return 0;
    return static_cast<int>(limbs_.size()) * kLimbBits - std::countl_zero(limbs_.back());
}

TUInt128 TBigUnsigned::BitsFrom(int lowest) const {
    TUInt128 bits = 0;
    for (int bit = 128 - 1; bit >= 0; --bit) {
        const int position = lowest + bit;
        if (position < 0)
            break;
        const auto index = static_cast<std::size_t>(position / kLimbBits);
        if (index >= limbs_.size())
            continue;
        if (((limbs_[index] >> (position % kLimbBits)) & 1) != 0)
            bits |= TUInt128{1} << bit;
    }
    return bits;
}

bool TBigUnsigned::AnyBitBelow(int position) const {
    if (position <= 0)
        return false;
    const auto whole = static_cast<std::size_t>(position / kLimbBits);
    for (std::size_t i = 0; i < whole && i < limbs_.size(); ++i)
        if (limbs_[i] != 0)
            return true;
    const int rest = position % kLimbBits;
    return rest != 0 && whole < limbs_.size() &&
           (limbs_[whole] & ((std::uint32_t{1} << rest) - 1)) != 0;
}

void TBigUnsigned::MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t &limb : limbs_) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> kLimbBits;
    }
    if (carry != 0)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
}

void TBigUnsigned::MultiplyByPowerOfFive(int exponent) {
    constexpr std::uint32_t kFiveToThirteen = 1220703125; // the largest power in 32 bits
    for (; exponent >= 13; exponent -= 13)
        MultiplyAdd(kFiveToThirteen, 0);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent)
        rest *= 5;
    MultiplyAdd(rest, 0);
}

void TBigUnsigned::ShiftLeft(int bits) {
    if (limbs_.empty() || bits <= 0)
        return;
    const auto whole = static_cast<std::size_t>(bits / kLimbBits);
    const int rest = bits % kLimbBits;
    if (rest != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t &limb : limbs_) {
            const std::uint32_t next = limb >> (kLimbBits - rest);
            limb = (limb << rest) | carry;
            carry = next;
        }
        if (carry != 0)
            limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
}

void TBigUnsigned::ShiftRightOne() {
    std::uint32_t carry = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        const std::uint32_t next = limbs_[i] << (kLimbBits - 1);
        limbs_[i] = (limbs_[i] >> 1) | carry;
        carry = next;
    }
    Trim();
}

void TBigUnsigned::Subtract(const TBigUnsigned &other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::int64_t difference = std::int64_t{limbs_[i]} - borrow;
        if (i < other.limbs_.size())
            difference -= other.limbs_[i];
        borrow = difference < 0 ? 1 : 0;
        limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << kLimbBits));
    }
    Trim();
}

std::uint32_t TBigUnsigned::DivideSmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        const std::uint64_t part = (remainder << kLimbBits) | limbs_[i];
        limbs_[i] = static_cast<std::uint32_t>(part / divisor);
        remainder = part % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
}

int Compare(const TBigUnsigned &a, const TBigUnsigned &b) {
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
}

} // namespace kalvera
