# shellcheck shell=bash disable=SC2034
# Sourced by scripts/bench-game and scripts/bench-quick (bash): `profiles[N]` holds the `save set`
# fields of the built-in player's record at stage N.
# Records as the built-in player has them when it reaches each stage: `save show` of a
# 100-battle autoplay from a new record (seed 1) on reaching it: main tank, sub tanks and slots,
# upgrade levels, talents, research counts, rewards claimed. Gold, gems and gears are emptied, so
# the lobby before the battle buys and draws nothing and the figure is the battle's own. Stage 3
# is a new record: the player's first battle as it really comes (the first purchases included).
empty="gold=0 unlimitGold=0,0 gem=0 gear=0"
declare -A profiles=(
  [3]=""
  [20]="$empty currentStage=20 upgradeLevel=53,49,40 \
       isTankUnlocked=true,true,false,false,true,true,false,false,true,true,false,true,true \
       selectedTankIndex=9 firstSubTankIndex=8 secondSubTankIndex=12 isFirstSlotUnlock=true \
       isSecondSlotUnlock=true remainDoubleTime=0 remainTripleTime=0 adViewCount=12 adCycleIndex=0 \
       specialModeClearCount=0 stageRewardCycleIndex=0 specialModeRewardCycleIndex=0 \
       isAdViewRewardGet=true,true,false,false,false isStageRewardGet=true,true,true,false,false \
       isSpecialModeRewardGet=false,false,false,false,false \
       isBPAdViewRewardGet=true,true,false,false,false isBPStageRewardGet=true,true,true,false,false \
       isBPSpecialModeRewardGet=false,false,false,false,false firstGameOverStageIndex=0 \
       talentLevelList=2,2,2,2,0,1,5,3,2,1,1,1 rouletteCount=3 rouletteCountWithGem=19 \
       techUpgradedGearLevel=3 techUpgradedGemLevel=19"
  [50]="$empty currentStage=50 upgradeLevel=289,259,212 \
       isTankUnlocked=true,true,false,false,true,true,false,false,true,true,false,true,true \
       selectedTankIndex=9 firstSubTankIndex=8 secondSubTankIndex=12 isFirstSlotUnlock=true \
       isSecondSlotUnlock=true remainDoubleTime=0 remainTripleTime=0 adViewCount=39 adCycleIndex=0 \
       specialModeClearCount=0 stageRewardCycleIndex=1 specialModeRewardCycleIndex=0 \
       isAdViewRewardGet=true,true,true,true,false isStageRewardGet=true,true,true,true,false \
       isSpecialModeRewardGet=false,false,false,false,false \
       isBPAdViewRewardGet=true,true,true,true,false isBPStageRewardGet=true,true,true,true,false \
       isBPSpecialModeRewardGet=false,false,false,false,false firstGameOverStageIndex=0 \
       talentLevelList=3,5,3,8,3,7,8,5,2,1,3,1 rouletteCount=3 rouletteCountWithGem=46 \
       techUpgradedGearLevel=3 techUpgradedGemLevel=46"
  [100]="$empty currentStage=100 upgradeLevel=886,825,650 \
       isTankUnlocked=true,true,true,false,true,true,false,false,true,true,false,true,true \
       selectedTankIndex=9 firstSubTankIndex=8 secondSubTankIndex=12 isFirstSlotUnlock=true \
       isSecondSlotUnlock=true remainDoubleTime=0 remainTripleTime=0 adViewCount=80 adCycleIndex=1 \
       specialModeClearCount=0 stageRewardCycleIndex=3 specialModeRewardCycleIndex=0 \
       isAdViewRewardGet=true,true,true,true,false isStageRewardGet=true,true,true,true,false \
       isSpecialModeRewardGet=false,false,false,false,false \
       isBPAdViewRewardGet=true,true,true,true,false isBPStageRewardGet=true,true,true,true,false \
       isBPSpecialModeRewardGet=false,false,false,false,false firstGameOverStageIndex=0 \
       talentLevelList=5,10,7,9,10,10,10,5,2,1,3,1 rouletteCount=4 rouletteCountWithGem=69 \
       techUpgradedGearLevel=4 techUpgradedGemLevel=69"
)

# Stage 50 with the BattleShip (every type unlocked): `ship`; the six abilities the built-in
# player takes whenever they are offered (--autoplay-abilities "$six"); `shipSubs`, the same
# record with the sub tanks Plasma + PhotonCruiser.
six=MinigunDrone,RadiationBulletDrone,Shuriken,RevolveShuriken,GuardianTurret,FlameNova
ship="${profiles[50]/selectedTankIndex=9/selectedTankIndex=10} isTankUnlocked=true,true,true,true,true,true,true,true,true,true,true,true,true"
ship=${ship/isTankUnlocked=true,true,false,false,true,true,false,false,true,true,false,true,true/}
shipSubs=${ship/firstSubTankIndex=8 secondSubTankIndex=12/firstSubTankIndex=7 secondSubTankIndex=8}
