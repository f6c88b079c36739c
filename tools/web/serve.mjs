// Serves the static site on 127.0.0.1: node serve.mjs SITE_DIR [PORT]
// Sends the gzipped copy of a file when the browser takes gzip.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};

export function serveSite(site, port, host = '127.0.0.1') {
  const root = normalize(site);
  const server = createServer(async (req, res) => {
    let path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    // Only files inside the site, by name: no way out of it.
    if (!file.startsWith(root + sep) || !types[extname(file)]) {
      res.writeHead(404).end('not found');
      return;
    }
    const headers = { 'Content-Type': types[extname(file)], 'Cache-Control': 'no-cache' };
    let body;
    try {
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && (await stat(file + '.gz')).isFile()) {
        body = await readFile(file + '.gz');
        headers['Content-Encoding'] = 'gzip';
      }
    } catch { /* no gzipped copy */ }
    try {
      body ??= await readFile(file);
    } catch {
      res.writeHead(404).end('not found');
      return;
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers).end(req.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [site, port = '8080'] = process.argv.slice(2);
  const server = await serveSite(site, Number(port));
  console.log(`web: serving ${site} at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
