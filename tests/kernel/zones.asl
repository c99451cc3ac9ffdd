/* SPDX-License-Identifier: ISC */

/*
 * Thermal zones for the kernel test, one for each reading it checks.  _TMP
 * is in tenths of a kelvin, which the kernel reports as (_TMP - 2732) * 100
 * millidegrees Celsius.  Every zone needs a critical trip to be registered,
 * and a reading at or above it powers the machine off, so _CRT is 120 C,
 * above them all.
 */
DefinitionBlock ("", "SSDT", 2, "CPUTMP", "ZONES", 1)
{
    Scope (\_TZ)
    {
        ThermalZone (TORD)  /* 47.0 C: an ordinary reading */
        {
            Method (_TMP) { Return (3202) }
            Method (_CRT) { Return (3932) }
        }
        ThermalZone (TFRA)  /* 47.9 C: the fraction is dropped */
        {
            Method (_TMP) { Return (3211) }
            Method (_CRT) { Return (3932) }
        }
        ThermalZone (TZER)  /* exactly 0 C */
        {
            Method (_TMP) { Return (2732) }
            Method (_CRT) { Return (3932) }
        }
        ThermalZone (TNHF)  /* -0.5 C: rounds toward zero, to 0 */
        {
            Method (_TMP) { Return (2727) }
            Method (_CRT) { Return (3932) }
        }
        ThermalZone (TNEG)  /* -1.5 C: to -1, not -2 */
        {
            Method (_TMP) { Return (2717) }
            Method (_CRT) { Return (3932) }
        }
        ThermalZone (THOT)  /* 105.5 C: over 100 */
        {
            Method (_TMP) { Return (3787) }
            Method (_CRT) { Return (3932) }
        }
        /*
         * Reads 47.0 C the first few times, while the kernel registers
         * the zone, then divides by zero for good, so that reading the
         * temperature fails.
         */
        ThermalZone (TBAD)
        {
            Name (CNT, 0)
            Method (_TMP, 0, Serialized)
            {
                CNT++
                Local0 = 0
                If (CNT > 3)
                {
                    Return (3202 / Local0)
                }
                Return (3202)
            }
            Method (_CRT) { Return (3932) }
        }
    }
}
