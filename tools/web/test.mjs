// The browser test: node test.mjs SITE_DIR OUT_DIR
// Serves the site on 127.0.0.1, plays it in headless Chromium (Debian's) at a
// desktop size with mouse, keys and a finger, then at a phone size with
// fingers only, buys an equipment level and reloads to find it kept. Any page
// error fails it. Screenshots go to OUT_DIR.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serveSite } from './serve.mjs';

const [site, out] = process.argv.slice(2);
const kFirstFrameBudgetMs = 2000;  // reported, not asserted: a busy machine is slower
const kDownloadBudget = 3.5e6;  // bytes over the wire, gzipped
mkdirSync(out, { recursive: true });

let failures = 0, passes = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  ok ? passes++ : failures++;
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = await serveSite(site, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'stormleaf-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  userDataDir: profile, args, ignoreDefaultArgs: ['--headless=new'], protocolTimeout: 120000,
});

const pageErrors = [];
async function openPage(viewport) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => pageErrors.push(e.message));
  page.on('console', (m) => { if (process.env.STORMLEAF_WEB_VERBOSE) console.log('  page:', m.text()); });
  await page.setViewport(viewport);
  return page;
}

async function dump(page, classes = '') {
  const text = await page.evaluate((c) => {
    if (!window.Module || !Module._stormleaf_dump || !Module.calledRun) return '';
    return Module.ccall('stormleaf_dump', 'string', ['string'], [c]);
  }, classes);
  return text ? JSON.parse(text) : null;
}

async function waitFor(page, what, test, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const state = await dump(page, 'PlayerController').catch(() => null);
    if (state && test(state)) return state;
    if (pageErrors.length) break;
    await sleep(100);
  }
  check(false, `${what} within ${seconds} s`);
  throw new Error(`gave up waiting: ${what}`);
}

// Where a button is on the page, from its place on the game's 5:3 canvas.
async function buttonAt(page, handler) {
  const r = await page.evaluate((h) => {
    const json = Module.ccall('stormleaf_button', 'string', ['string'], [h]);
    if (!json) return null;
    const b = JSON.parse(json), c = Module.canvas.getBoundingClientRect();
    const scale = Math.min(c.width / b.canvas_w, c.height / b.canvas_h);
    const left = c.left + (c.width - b.canvas_w * scale) / 2;
    const top = c.top + (c.height - b.canvas_h * scale) / 2;
    return { x: left + (b.x + b.w / 2) * scale, y: top + (b.y + b.h / 2) * scale };
  }, handler);
  if (!r) throw new Error(`no button for ${handler} on screen`);
  return r;
}

async function click(page, handler) {
  const at = await buttonAt(page, handler);
  await page.mouse.click(at.x, at.y, { delay: 60 });
  await sleep(150);
}

// A finger, through the browser's touch events (not the mouse).
async function tap(page, handler, holdMs = 80) {
  const at = await buttonAt(page, handler);
  const cdp = await page.createCDPSession();
  const point = [{ x: at.x, y: at.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  await sleep(holdMs);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
  await sleep(150);
}

// A picture worth the name: many colours, not mostly one.
async function shot(page, name) {
  const file = join(out, name);
  const bytes = Buffer.from(await page.screenshot({ type: 'png' }));
  writeFileSync(file, bytes);
  const png = bytes.toString('base64');
  const stats = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 16) {
      const key = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    return { colours: counts.size, top: Math.max(...counts.values()) / (px.length / 16) };
  }, png);
  check(stats.colours > 60 && stats.top < 0.6,
        `${name} shows a picture (${stats.colours} colours, the commonest ${(stats.top * 100).toFixed(0)} %)`);
}

async function toLevelOne(page, press) {
  await press(page, 'Open_Play_Game');
  await press(page, 'Load_Level_Game');
  await waitFor(page, 'the level pages', () => true, 5);
  await sleep(500);
  await press(page, 'OnClickButton');
  return waitFor(page, 'the battle of level 1', (s) => s.scene === 'Play' &&
    (s.objects.PlayerController || []).length > 0 && s.time_scale > 0, 20);
}

const player = (s) => s.objects.PlayerController[0];

try {
  // Desktop: mouse, keys, and one finger on the attack button.
  let page = await openPage({ width: 1280, height: 768, hasTouch: true });
  let wire = 0;
  page.on('response', async (r) => { wire += Number(r.headers()['content-length'] || 0); });
  await page.goto(base);
  await waitFor(page, 'the Menu', (s) => s.scene === 'Menu');
  const first = await page.evaluate(() => Module.stormleafFirstFrame);
  console.log(`${first < kFirstFrameBudgetMs ? 'note' : 'SLOW'} first Menu frame at ${first.toFixed(0)} ms (budget ${kFirstFrameBudgetMs})`);
  check(wire < kDownloadBudget, `download ${(wire / 1e6).toFixed(2)} MB (budget ${kDownloadBudget / 1e6})`);
  await sleep(500);
  await shot(page, 'menu-1280x768.png');

  let s = await toLevelOne(page, click);
  check(true, 'level 1 entered with the mouse');
  await sleep(3000);  // the stage banner first
  s = await dump(page, 'PlayerController');
  const x0 = player(s).x;
  await page.keyboard.down('d');
  await sleep(600);
  await page.keyboard.up('d');
  s = await dump(page, 'PlayerController');
  check(player(s).x > x0 + 0.5, `the D key moves the player (x ${x0} -> ${player(s).x})`);
  const a0 = player(s).score_Attack;
  await page.keyboard.press('o', { delay: 60 });
  let attacked = false;
  for (let i = 0; i < 10 && !attacked; i++) {
    s = await dump(page, 'PlayerController');
    attacked = player(s).isAttack_Combo || player(s).score_Attack !== a0;
    await sleep(50);
  }
  const a1 = player(s).score_Attack;
  check(attacked, `the O key attacks (combo count ${a0} -> ${a1}, attacking ${player(s).isAttack_Combo})`);
  await sleep(900);
  await tap(page, 'Set_Player_Attack_Combo_Player');
  s = await dump(page, 'PlayerController');
  check(player(s).isAttack_Combo || player(s).score_Attack !== a1,
        `a finger on the attack button attacks (combo ${a1} -> ${player(s).score_Attack})`);
  await sleep(300);
  await shot(page, 'battle-1280x768.png');
  await page.close();

  // A phone held sideways: fingers only.
  page = await openPage({ width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  await page.goto(base);
  await waitFor(page, 'the Menu on a phone', (st) => st.scene === 'Menu');
  await sleep(500);
  await shot(page, 'menu-844x390.png');
  await toLevelOne(page, tap);
  check(true, 'level 1 entered with fingers');
  await sleep(1500);
  await tap(page, 'Set_Player_Attack_Combo_Player');
  await sleep(300);
  await shot(page, 'battle-844x390.png');

  // A purchase, then the page closed at once: it is kept.
  await page.reload();
  s = await waitFor(page, 'the Menu again', (st) => st.scene === 'Menu');
  const helmet = s.prefs.R_HELMET_LEVELS, gold = s.prefs.TOTAL_GOLD;
  await tap(page, 'Open_Character');
  await tap(page, 'Helmet_Update_Button', 40);
  s = await waitFor(page, 'the helmet bought', (st) => st.prefs.R_HELMET_LEVELS === helmet + 1, 5);
  await page.reload();
  s = await waitFor(page, 'the Menu after a reload', (st) => st.scene === 'Menu');
  check(s.prefs.R_HELMET_LEVELS === helmet + 1 && s.prefs.TOTAL_GOLD < gold,
        `the helmet level bought is kept over a reload (level ${helmet} -> ${s.prefs.R_HELMET_LEVELS}, gold ${gold} -> ${s.prefs.TOTAL_GOLD})`);
  await page.close();

  // A browser that cannot keep saves is told so, and the game does not start.
  for (const [name, hide] of [['IndexedDB', 'indexedDB'], ['WebAssembly', 'WebAssembly']]) {
    page = await openPage({ width: 800, height: 480 });
    await page.evaluateOnNewDocument((k) => Object.defineProperty(window, k, { value: undefined }), hide);
    await page.goto(base);
    await sleep(300);
    const note = await page.$eval('#note', (n) => n.textContent);
    check(note.includes(name), `without ${name} the page says so ("${note.slice(0, 60)}...")`);
    await page.close();
  }
} catch (e) {
  check(false, `the test ran to its end (${e.message})`);
} finally {
  for (const e of pageErrors) check(false, `page error: ${e}`);
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`web: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
