# SPDX-License-Identifier: ISC
# shellcheck shell=dash # sourced by init under busybox sh
# Sourced by /init on the Raspberry Pi 3, where thermal zone 0 is the SoC's
# own sensor, which bcm2835_thermal registers once it is loaded.  A case's
# zone is "none", the driver not loaded yet, so it comes first; "sensor", the
# reading QEMU's sensor gives; or a number of millidegrees, which the zone
# then reads: the driver reads offset + slope * raw, so slope 0 and that
# offset.  Before such a reading the zone's mode is disabled, since one at
# or above the critical trip would power the machine off.  The driver is
# never unloaded: rmmod has oopsed.
zone0=/sys/class/thermal/thermal_zone0

# raspi3b has no PSCI, so poweroff -f only halts; with the watchdog's driver
# it resets, which QEMU's -no-reboot turns into a clean exit.
insmod /modules/bcm2835_wdt.ko

show_zone() {
	if [ "$1" = none ]; then
		[ ! -e $zone0 ]
		return
	fi
	if [ ! -e $zone0 ]; then
		insmod /modules/bcm2835_thermal.ko || return 1
		for _ in 1 2 3 4 5 6 7 8 9 10; do
			[ -e $zone0/temp ] || sleep 0.5
		done
		[ -e $zone0/temp ] || return 1
		read -r slope <$zone0/slope
		read -r offset <$zone0/offset
	fi
	if [ "$1" = sensor ]; then
		echo "$slope" >$zone0/slope && echo "$offset" >$zone0/offset &&
			echo enabled >$zone0/mode
	else
		echo disabled >$zone0/mode && echo 0 >$zone0/slope &&
			echo "$1" >$zone0/offset
	fi
}

hide_zone() {
	:
}
