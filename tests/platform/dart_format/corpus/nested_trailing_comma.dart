final box = Container(height: 121.0, width: 200.0, decoration: BoxDecoration(gradient: LinearGradient(begin: Alignment.topLeft, end: Alignment.bottomRight, colors: [Color(0xFF2196F3), Color(0x80E91E63)],), border: Border.all(color: Color(0xFF000000), width: 3.0)));
final box = foo(aaaaaaaaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb, [cccccccccccc, ddddddddddddddd,], eeeeeeeeeeee);
final box = foo(aaaaaaaaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb, bar(cccccccccccc, ddddddddddddddd,), eeeeeeeeeeee);
