#pragma once
// The formation's designer content: the clone template (a slot with its missile and
// torpedo models per gun level and their trails), the pooled flying copy, the small and big
// explosions and the money icon, and the formation rig the player's controller carries.
#include <nlohmann/json_fwd.hpp>

namespace salvo {

class GameObject;
class PlayerManager;

class MissilePrefabs {
 public:
  // Gun levels with a model of their own.
  static constexpr int kGunLevels = 3;
  // How far each clone moves towards the centre line at the steering limit (share of its x).
  static constexpr float kSqueeze = 0.35f;

  static GameObject* BuildClone(const nlohmann::json& params);
  static GameObject* BuildFlying(const nlohmann::json& params);
  static GameObject* BuildSmallExplosion(const nlohmann::json& params);
  static GameObject* BuildBigExplosion(const nlohmann::json& params);
  // The pale burst that every few big explosions under water are.
  static GameObject* BuildBigExplosionWhite(const nlohmann::json& params);
  static GameObject* BuildMoneyIcon(const nlohmann::json& params);
  // The formation under the controller's first child (returned): the main missile, the
  // clone template and its designer positions, the count above it and the sources the
  // models follow.
  static GameObject* BuildFormation(PlayerManager* player);
};

}  // namespace salvo
