# shellcheck shell=bash disable=SC2034
# Sourced by scripts/bench-game and scripts/bench-quick (bash): `profiles[N]` holds the `save set`
# fields of the built-in player's record at stage N.
# Records as the built-in player has them when it reaches each stage: `save show` of a
# default autoplay from a new record (seed 1) on reaching it (after battles 20, 52 and 124 with
# the shipped balance): main tank, sub tanks and slots, upgrade levels, talents, research counts,
# rewards claimed. Remade whenever the balance moves the curve, or the later records fall
# behind the stages they stand for. Gold, gems and gears are emptied, so
# the lobby before the battle buys and draws nothing and the figure is the battle's own. Stage 3
# is a new record: the player's first battle as it really comes (the first purchases included).
empty="gold=0 unlimitGold=0,0 gem=0 gear=0"
declare -A profiles=(
  [3]=""
  [20]="$empty currentStage=20 upgradeLevel=100,92,75 \
       isTankUnlocked=true,true,false,false,true,true,false,false,true,true,false,true,true \
       selectedTankIndex=9 firstSubTankIndex=8 secondSubTankIndex=12 isFirstSlotUnlock=true \
       isSecondSlotUnlock=true remainDoubleTime=0 remainTripleTime=0 adViewCount=23 adCycleIndex=0 \
       specialModeClearCount=1 stageRewardCycleIndex=0 specialModeRewardCycleIndex=0 \
       isAdViewRewardGet=true,true,true,false,false isStageRewardGet=true,true,true,false,false \
       isSpecialModeRewardGet=false,false,false,false,false \
       isBPAdViewRewardGet=true,true,true,false,false isBPStageRewardGet=true,true,true,false,false \
       isBPSpecialModeRewardGet=false,false,false,false,false firstGameOverStageIndex=0 \
       talentLevelList=1,2,3,4,3,0,2,0,2,1,3,1 rouletteCount=3 rouletteCountWithGem=19 \
       techUpgradedGearLevel=3 techUpgradedGemLevel=19"
  [50]="$empty currentStage=50 upgradeLevel=475,435,350 \
       isTankUnlocked=true,true,true,false,true,true,false,false,true,true,false,true,true \
       selectedTankIndex=9 firstSubTankIndex=8 secondSubTankIndex=12 isFirstSlotUnlock=true \
       isSecondSlotUnlock=true remainDoubleTime=0 remainTripleTime=0 adViewCount=69 adCycleIndex=1 \
       specialModeClearCount=1 stageRewardCycleIndex=1 specialModeRewardCycleIndex=0 \
       isAdViewRewardGet=true,true,true,false,false isStageRewardGet=true,true,true,true,false \
       isSpecialModeRewardGet=false,false,false,false,false \
       isBPAdViewRewardGet=true,true,true,false,false isBPStageRewardGet=true,true,true,true,false \
       isBPSpecialModeRewardGet=false,false,false,false,false firstGameOverStageIndex=38 \
       talentLevelList=5,4,8,8,7,2,5,5,2,1,3,1 rouletteCount=4 rouletteCountWithGem=47 \
       techUpgradedGearLevel=4 techUpgradedGemLevel=47"
  [100]="$empty currentStage=100 upgradeLevel=1250,1189,928 \
       isTankUnlocked=true,true,true,true,true,true,false,false,true,true,false,true,true \
       selectedTankIndex=9 firstSubTankIndex=8 secondSubTankIndex=12 isFirstSlotUnlock=true \
       isSecondSlotUnlock=true remainDoubleTime=0 remainTripleTime=0 adViewCount=191 adCycleIndex=3 \
       specialModeClearCount=1 stageRewardCycleIndex=3 specialModeRewardCycleIndex=0 \
       isAdViewRewardGet=true,true,true,true,false isStageRewardGet=true,true,true,true,false \
       isSpecialModeRewardGet=false,false,false,false,false \
       isBPAdViewRewardGet=true,true,true,true,false isBPStageRewardGet=true,true,true,true,false \
       isBPSpecialModeRewardGet=false,false,false,false,false firstGameOverStageIndex=38 \
       talentLevelList=10,10,10,10,11,6,10,5,2,1,3,1 rouletteCount=6 rouletteCountWithGem=73 \
       techUpgradedGearLevel=6 techUpgradedGemLevel=73"
)

# Stage 50 with the BattleShip (every type unlocked): `ship`; the six abilities the built-in
# player takes whenever they are offered (--autoplay-abilities "$six"); `shipSubs`, the same
# record with the sub tanks Plasma + PhotonCruiser.
six=MinigunDrone,RadiationBulletDrone,Shuriken,RevolveShuriken,GuardianTurret,FlameNova
ship="$(sed -E 's/selectedTankIndex=[0-9]+/selectedTankIndex=10/; s/isTankUnlocked=[a-z,]+//' <<<"${profiles[50]}")"
ship="$ship isTankUnlocked=true,true,true,true,true,true,true,true,true,true,true,true,true"
shipSubs=${ship/firstSubTankIndex=8 secondSubTankIndex=12/firstSubTankIndex=7 secondSubTankIndex=8}
