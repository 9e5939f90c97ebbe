// The turning 3D view of a report: the structure and, for the result set
// chosen, its deflected shape, the members coloured along their length by
// one component. The
// report writes the model and its results as JSON into the element
// #vardo-view-data; this script, bundled with three.js at build time, is
// inlined after it, so that the page opens without a network.
import {
  BufferAttribute,
  BufferGeometry,
  Color,
  LineBasicMaterial,
  LineSegments,
  PerspectiveCamera,
  Scene,
  Vector3,
  WebGLRenderer,
} from "three";
import { OrbitControls } from "three/addons/controls/OrbitControls.js";

function readData() {
  const element = document.getElementById("vardo-view-data");
  return element ? JSON.parse(element.textContent) : null;
}

// Blue for the most negative, grey for zero, red for the most positive.
function colourOf(value, largest, colour) {
  const t = largest > 0 ? Math.max(-1, Math.min(1, value / largest)) : 0;
  if (t >= 0) colour.setRGB(0.55 + 0.45 * t, 0.55 - 0.45 * t, 0.55 - 0.45 * t);
  else colour.setRGB(0.55 + 0.45 * t, 0.55 + 0.45 * t, 0.55 - 0.45 * t);
  return colour;
}

// Each member as the pieces between its data.points points equally spaced
// along it, moved by shift (per member, per point, x y z) times scale.
function memberPositions(data, shift, scale) {
  const m = data.members, p = data.nodes, points = data.points;
  const members = m.length / 2, pieces = points - 1;
  const positions = new Float32Array(members * pieces * 6);
  for (let e = 0; e < members; ++e)
    for (let piece = 0; piece < pieces; ++piece)
      for (let end = 0; end < 2; ++end) {
        const k = piece + end, t = k / pieces, at = 6 * (e * pieces + piece) + 3 * end;
        for (let q = 0; q < 3; ++q) {
          const a = p[3 * m[2 * e] + q], b = p[3 * m[2 * e + 1] + q];
          positions[at + q] = a + (b - a) * t + (shift ? scale * shift[3 * (e * points + k) + q] : 0);
        }
      }
  return positions;
}

function lines(positions, material) {
  const geometry = new BufferGeometry();
  geometry.setAttribute("position", new BufferAttribute(positions, 3));
  return new LineSegments(geometry, material);
}

function start() {
  const data = readData();
  const frame = document.getElementById("view3d");
  if (!data || !frame) return;
  const canvas = frame.querySelector("canvas");
  const setChoice = document.getElementById("view3d-set");
  const componentChoice = document.getElementById("view3d-component");
  const deflectedChoice = document.getElementById("view3d-deflected");
  const scaleText = document.getElementById("view3d-scale");

  // preserveDrawingBuffer keeps the picture for printing and screenshots.
  const renderer = new WebGLRenderer({ canvas, antialias: true, preserveDrawingBuffer: true });
  renderer.setPixelRatio(window.devicePixelRatio || 1);
  renderer.setClearColor(0xffffff, 1);
  const scene = new Scene();

  const low = new Vector3(Infinity, Infinity, Infinity), high = new Vector3(-Infinity, -Infinity, -Infinity);
  for (let i = 0; i < data.nodes.length; i += 3) {
    const v = new Vector3(data.nodes[i], data.nodes[i + 1], data.nodes[i + 2]);
    low.min(v);
    high.max(v);
  }
  const centre = low.clone().add(high).multiplyScalar(0.5);
  const diagonal = Math.max(high.distanceTo(low), 1e-9);

  const camera = new PerspectiveCamera(35, 1, diagonal / 1000, diagonal * 100);
  camera.up.set(0, 0, 1);   // z is up in every structure type
  const away = new Vector3(1, -1.6, 0.9).normalize().multiplyScalar(diagonal * 1.9);
  camera.position.copy(centre).add(away);
  const controls = new OrbitControls(camera, canvas);
  controls.target.copy(centre);
  controls.update();

  const structure = lines(memberPositions(data, null, 0), new LineBasicMaterial({ vertexColors: true }));
  const colours = new Float32Array(structure.geometry.attributes.position.array.length);
  structure.geometry.setAttribute("color", new BufferAttribute(colours, 3));
  scene.add(structure);
  const deflected = lines(memberPositions(data, null, 0), new LineBasicMaterial({ color: 0x202020 }));
  scene.add(deflected);

  function draw() {
    renderer.render(scene, camera);
  }

  function resize() {
    const width = Math.max(frame.clientWidth, 1), height = Math.max(canvas.clientHeight, 1);
    renderer.setSize(width, height, false);
    camera.aspect = width / height;
    camera.updateProjectionMatrix();
    draw();
  }

  function update() {
    const set = data.sets[Number(setChoice.value)] || null;
    const component = Number(componentChoice.value);
    const colour = new Color();
    let largest = 0;
    const members = data.members.length / 2, points = data.points, pieces = points - 1;
    const values = set ? set.values : null;
    const count = data.components.length;
    const valueAt = (e, k) => (values ? values[(e * points + k) * count + component] : 0);
    for (let e = 0; e < members; ++e)
      for (let k = 0; k < points; ++k) largest = Math.max(largest, Math.abs(valueAt(e, k)));
    for (let e = 0; e < members; ++e)
      for (let piece = 0; piece < pieces; ++piece)
        for (let end = 0; end < 2; ++end)
          colourOf(valueAt(e, piece + end), largest, colour).toArray(colours, 6 * (e * pieces + piece) + 3 * end);
    structure.geometry.attributes.color.needsUpdate = true;
    const shown = set && deflectedChoice.checked;
    deflected.visible = !!shown;
    if (shown) {
      deflected.geometry.setAttribute("position", new BufferAttribute(memberPositions(data, set.deflection, set.scale), 3));
      scaleText.textContent = "(deflections drawn " + set.scaleText + " times their size)";
    } else {
      scaleText.textContent = "";
    }
    draw();
  }

  data.sets.forEach((set, i) => setChoice.add(new Option(set.label, String(i))));
  data.components.forEach((name, i) => componentChoice.add(new Option(name, String(i))));
  componentChoice.value = String(data.initialComponent || 0);
  for (const choice of [setChoice, componentChoice, deflectedChoice]) choice.addEventListener("change", update);
  controls.addEventListener("change", draw);
  window.addEventListener("resize", resize);
  resize();
  update();
  frame.dataset.drawn = "true";
}

start();
