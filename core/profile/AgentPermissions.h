#ifndef BRIVOLAN_CORE_PROFILE_AGENTPERMISSIONS_H_
#define BRIVOLAN_CORE_PROFILE_AGENTPERMISSIONS_H_

#include <cstdint>

// The eight rights, by bit number of the profile's Options word.
enum class TAgentPermission : uint8_t {
  apChangeAgentProperties,
  apChangeOwnerProperties,
  apDistributeAgent,
  apChangeKnowledge,
  apTeachAgent,
  apPrintAndSave,
  apImportBrain,
  apExportBrain
};

// A set of rights in the 16-bit Options word. Bits 8 to 15 grant nothing but are kept
// as they are: a new brain holds all sixteen.
class TAgentPermissions {
public:
  constexpr TAgentPermissions() = default;
  constexpr explicit TAgentPermissions(uint16_t bits) : bits_(bits) {}

  constexpr uint16_t Bits() const { return bits_; }
  constexpr bool Has(TAgentPermission p) const { return (bits_ >> static_cast<int>(p)) & 1u; }
  constexpr void Include(TAgentPermission p) { bits_ |= Bit(p); }
  constexpr void Exclude(TAgentPermission p) { bits_ &= static_cast<uint16_t>(~Bit(p)); }

  friend constexpr bool operator==(TAgentPermissions, TAgentPermissions) = default;

private:
  static constexpr uint16_t Bit(TAgentPermission p) {
    return static_cast<uint16_t>(1u << static_cast<int>(p));
  }
  uint16_t bits_ = 0;
};

#endif  // BRIVOLAN_CORE_PROFILE_AGENTPERMISSIONS_H_
