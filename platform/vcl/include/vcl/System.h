// System: the root of the class hierarchy and the basic types every unit uses.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

using Byte = unsigned char;
using Word = unsigned short;
using Cardinal = uint32_t;

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

class TMetaClass;
// A class reference: the class's name, parent, factory and published members.
using TClass = const TMetaClass*;

// A Pascal-style set over an enumeration whose ordinals are below 64.
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> Items) {
    for (E e : Items) bits_ |= Bit(e);
  }
  static constexpr TSet FromBits(uint64_t Bits) {
    TSet s;
    s.bits_ = Bits;
    return s;
  }
  constexpr uint64_t Bits() const { return bits_; }
  constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr void Include(E e) { bits_ |= Bit(e); }
  constexpr void Exclude(E e) { bits_ &= ~Bit(e); }
  // C++Builder-style inclusion and exclusion.
  constexpr TSet& operator<<(E e) { Include(e); return *this; }
  constexpr TSet& operator>>(E e) { Exclude(e); return *this; }
  constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }
  constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }
  constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }
  constexpr bool operator==(const TSet& o) const = default;

 private:
  static constexpr uint64_t Bit(E e) { return uint64_t{1} << static_cast<unsigned>(e); }
  uint64_t bits_ = 0;
};

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;

  // Every class that has a name of its own overrides ClassType and gives
  // a StaticClass (see Classes.h for how a class registers itself).
  static TClass StaticClass();
  virtual TClass ClassType() const;
  std::string ClassName() const;
  TClass ClassParent() const;
  bool InheritsFrom(TClass AClass) const;
};

// Zero-filled memory of Size bytes, released with FreeMem.
void* AllocMem(std::size_t Size);
void* GetMem(std::size_t Size);
void FreeMem(void* P);
