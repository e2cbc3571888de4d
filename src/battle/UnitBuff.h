#pragma once
// The party bonuses one hero grants while its skill holds them.
struct UnitBuff {
  float buffAtkSpdRate = 0.0f;
  float buffAtkRate = 0.0f;
  float buffBleeding = 0.0f;

  void InitData() {
    buffAtkSpdRate = 0.0f;
    buffAtkRate = 0.0f;
    buffBleeding = 0.0f;
  }
};
