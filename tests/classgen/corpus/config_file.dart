class KorvaneClass {
  int? version;
  bool? debug;
  KorvaneClassServer? server;
  List<String>? features;
  KorvaneClassLimits? limits;

  KorvaneClass({
    this.version,
    this.debug,
    this.server,
    this.features,
    this.limits,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    version = json['version'];
    debug = json['debug'];
    server = json['server'] != null
        ? KorvaneClassServer.fromJson(json['server'])
        : null;
    if (json['features'] != null) {
      features =
          (json['features'] as List).map<String>((e) => e.toString()).toList();
    }
    limits = json['limits'] != null
        ? KorvaneClassLimits.fromJson(json['limits'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'version': version,
      'debug': debug,
      'server': server?.toJson(),
      'features': features,
      'limits': limits?.toJson(),
    };
  }
}

class KorvaneClassServer {
  String? host;
  int? port;
  KorvaneClassServerTls? tls;

  KorvaneClassServer({
    this.host,
    this.port,
    this.tls,
  });

  KorvaneClassServer.fromJson(Map<String, dynamic> json) {
    host = json['host']?.toString();
    port = json['port'];
    tls = json['tls'] != null
        ? KorvaneClassServerTls.fromJson(json['tls'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'host': host,
      'port': port,
      'tls': tls?.toJson(),
    };
  }
}

class KorvaneClassServerTls {
  bool? enabled;
  String? cert;
  String? key;

  KorvaneClassServerTls({
    this.enabled,
    this.cert,
    this.key,
  });

  KorvaneClassServerTls.fromJson(Map<String, dynamic> json) {
    enabled = json['enabled'];
    cert = json['cert']?.toString();
    key = json['key']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'enabled': enabled,
      'cert': cert,
      'key': key,
    };
  }
}

class KorvaneClassLimits {
  double? rps;
  int? burst;

  KorvaneClassLimits({
    this.rps,
    this.burst,
  });

  KorvaneClassLimits.fromJson(Map<String, dynamic> json) {
    rps = json['rps']?.toDouble();
    burst = json['burst'];
  }

  Map<String, dynamic> toJson() {
    return {
      'rps': rps,
      'burst': burst,
    };
  }
}
