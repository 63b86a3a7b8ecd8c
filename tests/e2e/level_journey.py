#!/usr/bin/env python3
# Writes level_journey.jsonl: plays level 1 to success, fails level 2, revives it for a heart and
# finishes it, recording every command with the expectations the run must meet. The script is
# deterministic (headless runs use seed 0), so it has to be written again when the content of levels 1
# and 2 changes:  tests/e2e/level_journey.py build/default/quizrun
import json, os, subprocess, sys, tempfile
quizrun = sys.argv[1] if len(sys.argv) > 1 else 'build/default/quizrun'
data = tempfile.mkdtemp(prefix='quizrun-journey-')
p = subprocess.Popen([quizrun,'--headless','--driver','--data-dir',data], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env={'ALSOFT_DRIVERS':'null'})
script=[]
failures=0
def send(cmd, record=True):
    p.stdin.write(json.dumps(cmd, ensure_ascii=False)+'\n'); p.stdin.flush()
    ans=json.loads(p.stdout.readline())
    if record: script.append(cmd)
    if not ans['ok']:
        global failures
        failures += 1
        print('FAIL', cmd, ans, file=sys.stderr)
    return ans
def state(): return send({'cmd':'state'}, False)
DIRS={'1':'up','2':'right','3':'down','4':'left'}
def active(path): return send({'cmd':'find','path':path}, False).get('activeInHierarchy')
def play_rest(level_time):
    while not active('Canvas/panelSucceed'):
        st=state()['level']; e=st['entry']; r=e['result']
        d=next((DIRS[c] for c in r if c in DIRS), None)
        note={'cmd':'expect','state':'level.entry.id','equals':e['id']}
        send(note)
        if d:
            send({'cmd':'swipe','dir':d}); send({'cmd':'tick','frames':45})
        else:
            send({'cmd':'wait','seconds':round(st['timeTemp']+0.1,2)})
            send({'cmd':'tick','frames':1})
send({'cmd':'prefs','set':{'heart':1}})
send({'cmd':'load','scene':'StartSpace','level':1,'world':0})
send({'cmd':'tick','frames':30})
send({'cmd':'events'})
play_rest(8)
for k,v in [('prefs.level1',3),('prefs.level2',1),('prefs.goldSum',1),('prefs.silverSum',1),('data.change',2)]:
    send({'cmd':'expect','state':k,'equals':v})
send({'cmd':'expect','path':'Canvas/panelSucceed/img_Yeall','field':'activeSelf','equals':True})
send({'cmd':'expect','events':True,'equals':[{'name':'自_排行_完成关卡','param':'关卡','value':'1'}]})
send({'cmd':'click','path':'Canvas/panelSucceed/btnHome'})
send({'cmd':'tick','frames':1})
send({'cmd':'expect','state':'adShowing','equals':'interstitial'})
send({'cmd':'wait','seconds':3.5})
send({'cmd':'tick','frames':2})
send({'cmd':'expect','state':'scene','equals':'MainMenu'})
send({'cmd':'load','scene':'StartSpace','level':2,'world':0})
send({'cmd':'tick','frames':30})
e=state()['level']['entry']
send({'cmd':'expect','state':'level.entry.id','equals':e['id']})
wrong=next(DIRS[c] for c in '1234' if c not in e['result'])
send({'cmd':'swipe','dir':wrong})
send({'cmd':'wait','seconds':3.2})
send({'cmd':'expect','path':'Canvas/panelGameOver','field':'activeSelf','equals':True})
send({'cmd':'expect','events':True,'equals':[{'name':'自_排行_关卡死亡次数','param':'关卡','value':'2'}]})
send({'cmd':'click','path':'Canvas/panelGameOver/btnResurgence'})
send({'cmd':'tick','frames':2})
send({'cmd':'expect','events':True,'equals':[{'name':'自_数量_用心复活次数'}]})
send({'cmd':'expect','state':'prefs.heart','equals':0})
send({'cmd':'expect','path':'Canvas/panelGameOver/ImgHeart/Text','field':'text','equals':'0'})
send({'cmd':'expect','state':'timeScale','equals':0})
send({'cmd':'wait','seconds':3.6})
send({'cmd':'expect','path':'Canvas/panelResurgence','field':'activeSelf','equals':True})
send({'cmd':'expect','state':'level.noResurrection','equals':False})
send({'cmd':'click','path':'Canvas/panelResurgence/btnResurgence'})
send({'cmd':'tick','frames':2})
send({'cmd':'expect','state':'timeScale','equals':1})
play_rest(7)
for k,v in [('prefs.level2',2),('prefs.level3',1),('prefs.goldSum',1),('prefs.silverSum',2),('data.change',1),('prefs.heart',0)]:
    send({'cmd':'expect','state':k,'equals':v})
send({'cmd':'expect','path':'Canvas/panelSucceed/img_Blue','field':'activeSelf','equals':True})
send({'cmd':'expect','events':True,'equals':[{'name':'自_排行_完成关卡','param':'关卡','value':'2'}]})
send({'cmd':'quit'})
if failures: sys.exit(1)
open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'level_journey.jsonl'),'w').write(''.join(json.dumps(c,ensure_ascii=False,separators=(',',':'))+'\n' for c in script))
print(len(script))
