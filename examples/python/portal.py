"""A portal frame of 8 m span, its height from 3 to 6 m: the sway of its
eaves under a 10 kN side load, plotted against the height into portal.png
(or the file named on the command line) where matplotlib is installed."""
import sys

import vardo

SPAN, PUSH = 8.0, 10.0


def portal(height):
    frame = vardo.Model("rigid2d", job_name="Portal %.1f m" % height)
    for x, z in ((0, 0), (0, height), (SPAN, height), (SPAN, 0)):
        frame.add_node(x, z)
    column = frame.add_property(2.1E8, 78.5, 51.3E-4, 8500E-8)
    rafter = frame.add_property(2.1E8, 78.5, 39.7E-4, 4410E-8)
    for n, section in ((1, column), (2, rafter), (3, column)):
        frame.add_member(n, n + 1, section)
    frame.add_support(1, "D", "D", "D")
    frame.add_support(4, "D", "D", "D")
    frame.add_node_load(2, 2, PUSH, 0, 0)
    return frame


heights = [3.0 + 0.5 * k for k in range(7)]
sway = []
for height in heights:
    results = portal(height).analyse("sparse")
    sway.append(1000 * results.displacements(2)[1, 1])
    print("height %.1f m  sway %6.2f mm  base moment %6.2f kNm" % (height, sway[-1], abs(results.reactions(2)[0, 3])))

try:
    import matplotlib
except ImportError:
    print("matplotlib is not installed: no plot")
    sys.exit(0)
matplotlib.use("Agg")
from matplotlib import pyplot

figure, axes = pyplot.subplots(figsize=(6, 4))
axes.plot(heights, sway, marker="o")
axes.set_xlabel("height of the eaves (m)")
axes.set_ylabel("sway of the eaves (mm)")
axes.set_title("Portal frame of %.0f m span under %.0f kN" % (SPAN, PUSH))
axes.grid(True)
target = sys.argv[1] if len(sys.argv) > 1 else "portal.png"
figure.savefig(target, dpi=100)
print("plotted into", target)
