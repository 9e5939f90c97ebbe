"""The lightest of a few universal beams that carries 10 kN/m over 6 m
within span/360, each tried in turn on the sparse solver."""
import vardo

SPAN, LOAD, LIMIT = 6.0, -10.0, 6.0 / 360
# Name, mass (kg/m), area (m2), second moment of area (m4).
SECTIONS = [("203x133x25", 25.1, 32.0E-4, 2340E-8), ("254x146x31", 31.1, 39.7E-4, 4410E-8),
            ("305x165x40", 40.3, 51.3E-4, 8500E-8), ("356x171x45", 45.0, 57.3E-4, 12100E-8)]

chosen = None
print("section       mass  mid-span dz  span/dz")
for name, mass, area, inertia in SECTIONS:
    beam = vardo.Model("rigid2d", job_name="Beam " + name)
    for n in range(3):
        beam.add_node(SPAN / 2 * n, 0)
    steel = beam.add_property(2.1E8, 78.5, area, inertia)
    for e in (1, 2):
        beam.add_member(e, e + 1, steel)
        beam.add_member_load(2, e, LOAD)
    beam.add_support(1, "D", "D", "F")
    beam.add_support(3, "F", "D", "F")
    dz = beam.analyse("sparse").displacements(2)[1, 2]
    print("%-12s %5.1f  %9.2f mm  %7.0f" % (name, mass, 1000 * dz, SPAN / abs(dz)))
    if chosen is None and abs(dz) <= LIMIT:
        chosen = name
print("lightest within span/360:", chosen)
