#!/usr/bin/env python3
"""A stand-in for the energy-calculation web service that formpilot fills in.

It serves the pages formpilot works with: an input page with text fields, radio buttons, a
check box, a select, buttons and links (one of them a "クリア" link guarded by confirm()), the
"計算" link, a result page (details link, error message or neither), the top page, the
photovoltaics page "/Generation/PV" and a details page with the primary-energy result table.

Every request and every form post is recorded, so tests can check what formpilot typed, chose
and clicked. Listens on 127.0.0.1; with --port 0 (the default) it picks a free port and prints
"PORT <n>" as its first line.

    formpilot_standin.py [--port N] [--record FILE] [--title HTML]
                         [--outcome details|error|pending] [--details FILE]
"""

import argparse
import html
import json
import os
import sys
import threading
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

FIELDS = ("txtName", "txtArea", "region", "chkSolar", "selHeating", "hidMark")

# What the service remembers from an earlier visit; "クリア" empties it.
INITIAL_FORM = {
    "txtName": "前回の邸名",
    "txtArea": "88.0",
    "region": "5",
    "selHeating": "ac",
}

DETAILS_TABLE = """<div id="detail">
<h2>省エネルギー性能等の詳細</h2>
<table class="result">
<tr>
<th colspan="2">設計一次エネルギー消費量</th>
<th>設計値</th>
<th>単位</th>
<th>基準値</th>
<th>単位</th>
</tr>
<tr>
<th colspan="2">暖房設備</th>
<td>25123.4</td>
<td>MJ/年</td>
<td>30000.0</td>
<td>MJ/年</td>
</tr>
<tr>
<th colspan="2">冷房設備</th>
<td>4567.8</td>
<td>MJ/年</td>
<td>5000.1</td>
<td>MJ/年</td>
</tr>
<tr>
<th colspan="2">換気設備</th>
<td>3210.0</td>
<td>MJ/年</td>
<td>3300.0</td>
<td>MJ/年</td>
</tr>
<tr>
<th>給湯設備</th>
<th>太陽熱温水器あり</th>
<td>18000.5</td>
<td>MJ/年</td>
<td>21000.0</td>
<td>MJ/年</td>
</tr>
<tr>
<th colspan="2">照明設備</th>
<td>
  9876.5
</td>
<td>MJ/年</td>
<td>10000.0</td>
<td>MJ/年</td>
</tr>
<tr>
<th>太陽光発電</th>
<th>4.5kW</th>
<td>-20000.0</td>
<td>MJ/年</td>
<td>-</td>
<td>-</td>
</tr>
<tr>
<th colspan="2">参考：総発電量</th>
<td>22000.0</td>
<td>MJ/年</td>
<td>-</td>
<td>-</td>
</tr>
<tr>
<th colspan="2">その他設備</th>
<td>12000.0</td>
<td>MJ/年</td>
<td>12000.0</td>
<td>MJ/年</td>
</tr>
<tr>
<th colspan="2">合計</th>
<td>52777.7</td>
<td>MJ/年</td>
<td>81300.1</td>
<td>MJ/年</td>
</tr>
</table>
</div>"""


def page(title, body):
    return (
        "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\">"
        f"<title>{html.escape(title)}</title></head>\n<body>\n{body}\n</body></html>\n"
    )


class Service:
    def __init__(self, options):
        self.options = options
        self.lock = threading.Lock()
        self.events = []
        self.form = dict(INITIAL_FORM)
        self.calculated = False
        self.top_after_calculation = False
        self.stop = threading.Event()
        self.details_html = DETAILS_TABLE
        if options.details:
            with open(options.details, encoding="utf-8") as f:
                self.details_html = f.read()

    def record(self, event):
        with self.lock:
            self.events.append(event)
            if self.options.record:
                temporary = self.options.record + ".tmp"
                with open(temporary, "w", encoding="utf-8") as f:
                    json.dump(self.events, f, ensure_ascii=False, indent=1)
                os.replace(temporary, self.options.record)

    # Pages -------------------------------------------------------------------------------

    def input_page(self, query):
        f = self.form

        def checked(name, value):
            return " checked" if f.get(name) == value else ""

        def selected(value):
            return " selected" if f.get("selHeating") == value else ""

        note = ""
        if query.get("view") == ["check"]:
            note = '<p id="checkNote">入力内容を確認してください。</p>'
        if query.get("tab") == ["region"]:
            note = '<p id="regionNote">地域区分を選んでください。</p>'
        body = f"""<h1>{self.options.title}</h1>
{note}
<form id="mainForm" method="post" action="/calc">
<input type="text" id="txtName" name="txtName" value="{html.escape(f.get('txtName', ''))}">
<input type="text" id="txtArea" name="txtArea" value="{html.escape(f.get('txtArea', ''))}">
<input type="radio" id="region5" name="region" value="5"{checked('region', '5')}>
<input type="radio" id="region6" name="region" value="6"{checked('region', '6')}>
<input type="checkbox" id="chkSolar" name="chkSolar" value="on"{checked('chkSolar', 'on')}>
<select id="selHeating" name="selHeating">
<option value="">選択してください</option>
<option value="ac"{selected('ac')}>エアコン</option>
<option value="floor"{selected('floor')}>温水床暖房</option>
</select>
<input type="hidden" id="hidMark" name="hidMark" value="{html.escape(f.get('hidMark', ''))}">
</form>
<button type="button" onclick="post('/save')">保存</button>
<button type="button" onclick="location.href='/Input?view=check'">入力内容の確認</button>
<a href="javascript:void(0)" onclick="document.getElementById('hidMark').value='marked'">印を付ける</a>
<a href="/Input?tab=region">地域区分の入力へ</a>
<a href="/Help">ヘルプ</a>
<a href="javascript:void(0)" onclick="if (confirm('入力内容をすべてクリアします。よろしいですか？')) {{ location.href='/clear'; }}">クリア</a>
<a href="javascript:void(0)" onclick="post('/calc')">計算</a>
<script>
function post(action) {{
  var form = document.getElementById('mainForm');
  form.action = action;
  form.submit();
}}
</script>"""
        return page("入力", body)

    def outcome_page(self):
        outcome = self.options.outcome
        if outcome == "details":
            middle = '<p>計算が終わりました。</p>\n<a href="/Details">[詳細]</a>'
        elif outcome == "error":
            middle = ('<div class="error">エラーが発生しました。入力内容を確認してください。</div>')
        else:
            middle = "<p>計算を受け付けました。しばらくお待ちください。</p>"
        body = f"""<h1>計算結果</h1>
{middle}
<a href="/">トップページ</a>
<a href="/Generation/PV">太陽光発電</a>"""
        return page("計算結果", body)

    def top_page(self):
        body = """<h1>トップページ</h1>
<a href="/Input">入力画面</a>
<a href="/Generation/PV">太陽光発電</a>"""
        return page("トップ", body)

    def photovoltaics_page(self):
        # The details link appears once the calculation has gone through the top page.
        ready = self.calculated and self.top_after_calculation
        link = '<a href="/Details">[詳細]</a>' if ready else "<p>計算中です。</p>"
        body = f"""<h1>太陽光発電</h1>
{link}
<a href="/">トップページ</a>"""
        return page("太陽光発電", body)

    def details_page(self):
        body = f"""<h1>詳細</h1>
<div id="outer">
{self.details_html}
</div>
<a href="/">トップページ</a>"""
        return page("詳細", body)

    def help_page(self):
        body = """<h1>ヘルプ</h1>
<p>入力の手順</p>
<a href="/Input">入力画面へ戻る</a>"""
        return page("ヘルプ", body)


def make_handler(service):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, format, *args):  # quiet; the record file tells what happened
            pass

        def send_page(self, text, status=200):
            data = text.encode("utf-8")
            self.send_response(status)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            self.wfile.write(data)

        def redirect(self, location):
            self.send_response(303)
            self.send_header("Location", location)
            self.send_header("Content-Length", "0")
            self.end_headers()

        def do_GET(self):
            url = urllib.parse.urlsplit(self.path)
            query = urllib.parse.parse_qs(url.query, keep_blank_values=True)
            if url.path == "/favicon.ico":
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if url.path == "/__record":
                with service.lock:
                    self.send_page(json.dumps(service.events, ensure_ascii=False))
                return
            service.record({"method": "GET", "path": self.path})
            if url.path == "/hang":
                service.stop.wait()  # a service that never answers
                return
            if url.path == "/":
                if service.calculated:
                    service.top_after_calculation = True
                self.send_page(service.top_page())
            elif url.path == "/Input":
                self.send_page(service.input_page(query))
            elif url.path == "/Help":
                self.send_page(service.help_page())
            elif url.path == "/clear":
                service.form = {}
                self.redirect("/Input")
            elif url.path == "/Generation/PV":
                self.send_page(service.photovoltaics_page())
            elif url.path == "/Details":
                self.send_page(service.details_page())
            else:
                self.send_page(page("見つかりません", "<h1>404</h1>"), 404)

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length).decode("utf-8")
            posted = urllib.parse.parse_qs(body, keep_blank_values=True)
            fields = {name: values[-1] for name, values in posted.items() if name in FIELDS}
            service.record({"method": "POST", "path": self.path, "fields": fields})
            service.form = fields
            if self.path == "/save":
                self.redirect("/Input")
            elif self.path == "/calc":
                service.calculated = True
                self.send_page(service.outcome_page())
            else:
                self.send_page(page("見つかりません", "<h1>404</h1>"), 404)

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--record", help="JSON file that receives every request")
    parser.add_argument("--title", default="Version 1.13.2",
                        help="HTML of the input page's H1 (the service's version title)")
    parser.add_argument("--outcome", choices=("details", "error", "pending"), default="details",
                        help="what the calculation's page shows")
    parser.add_argument("--details", help="file with the HTML of the details block")
    options = parser.parse_args()

    service = Service(options)
    server = ThreadingHTTPServer(("127.0.0.1", options.port), make_handler(service))
    server.daemon_threads = True
    print(f"PORT {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        service.stop.set()
        server.server_close()


if __name__ == "__main__":
    sys.exit(main())
