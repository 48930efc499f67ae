#pragma once
// Implemented by mission controllers that fire a missile volley when an attacker asks.
namespace salvo {

class IMissileShooterEndGamer {
 public:
  virtual ~IMissileShooterEndGamer() = default;
  virtual void StartMissileShoot() = 0;
};

}  // namespace salvo
