# SPDX-License-Identifier: ISC
# shellcheck shell=dash # sourced by init under busybox sh
# Sourced by /init where the thermal zones come from zones.asl, an ACPI table
# of our own.  A case's zone names one of them, which a bind mount over
# thermal zone 0 shows in its place.  The zone "none" unbinds every zone from
# the ACPI thermal driver, so it comes last.
zone0=$(readlink -f /sys/class/thermal/thermal_zone0)

show_zone() {
	mounted=
	if [ "$1" = none ]; then
		for device in /sys/bus/acpi/drivers/thermal/LNXTHERM:*; do
			echo "${device##*/}" >/sys/bus/acpi/drivers/thermal/unbind
		done
		return 0
	fi
	# The shell's own read, and mount's own look-up of the link: each
	# process costs under TCG, and this runs for every zone and case.
	for z in /sys/class/thermal/thermal_zone*; do
		read -r path <"$z/device/path"
		case $path in
		*."$1") mount --bind "$z" "$zone0" && mounted=yes ;;
		esac
	done
	[ -n "$mounted" ]
}

hide_zone() {
	[ -z "$mounted" ] || umount "$zone0"
}
