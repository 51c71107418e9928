#!/usr/bin/env bash
# Lays out a support CD with 98 items (the most a CD may offer), each with its own folder,
# script and language INIs in three languages, for timing ovcheck on every OS tag and
# language:  make_large_cd.sh OUT && time ovcheck OUT && time ovcheck --preview --all OUT
set -eu
out=$1
rm -rf "$out"
mkdir -p "$out/Bin/Drivers"
bin=$out/Bin
tags='WNT_5.0P = 2K
WNT_5.1P = XP
WNT_5.1H = XP
WNT_6.0P_32 = Vista
WNT_6.0P_64 = Vista64'
languages='English German Japanese'
{
  printf '[OS_Language_Tag]\n%s\n0409 = English\n07 = German\n0411 = Japanese\n\n' "$tags"
  printf '[INSTALL]\n2K = 1\nXP = 1\nVista = 1\nVista64 = 1\n\n'
  printf '[Program]\nDispatch = OvDispatch.exe\n\n[ConditionTable]\nNumber = 3\n'
  printf 'Cond(1) = MB_CONFIG, AUDIO\nCond(2) = MB_CONFIG, VIDEO\nCond(3) = NONE, (1)|(2)\n\n'
  printf '[ItemInfo]\nMaxItem = 98\n\n'
  for n in $(seq 1 98); do
    printf '[Item_%d]\nPath = Drivers\\Item%d\\\nTab = %d\nCondition = %d\n\n' \
      "$n" "$n" $((n % 2)) $((n % 4))
  done
} > "$bin/Oxcdinst.ini"
for language in $languages; do
  printf '[Default]\nCD_Title = Large CD\nCD_Description = 98 items\n' > "$bin/$language.ini"
done
: > "$bin/OvDispatch.exe"
for n in $(seq 1 98); do
  dir=$bin/Drivers/Item$n
  mkdir -p "$dir"
  type=$(( n % 2 == 0 ? 1 : 2 ))
  {
    printf '[OS_Language_Tag]\n%s\n\n[Root]\nInstallType = 0\n\n[InstallInfo]\n' "$tags"
    printf 'SoftwareType=%d\nVersion=1.0.%d\nVendorProductKey=Orvo\\Item%d\\\n' "$type" "$n" "$n"
    printf 'InstallFinishType=0\nInstallFinishRegistryPath=HKLM\\Software\\Orvo\\Item%d\n' "$n"
    printf 'InstallFinishRegistryValueName=Done\nInstallFinishRegistryValueType=0\n'
    printf 'InstallFinishRegistryValue=1\nInstallFinishTimeOutSecond=60\nInstallReboot=0\n'
    printf 'ExistCount=1\nExist1Type=1\nVersionCount=1\nVersion1Type=1\n'
  } > "$dir/OrvoSetup.ini"
  for language in $languages; do
    printf '[Default]\nTitle=Item %d (%s)\nDescription=Driver %d\n' "$n" "$language" "$n" \
      > "$dir/$language.ini"
  done
  : > "$dir/OrvoSetup.exe"
done
